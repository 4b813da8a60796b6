/*
 * Turns the system clock's reading into the 2001-based seconds a Date holds, and feeds those
 * seconds to a Hasher as a double.
 */
#include "platform/core/date.hpp"

#include <chrono>

#include "platform/core/hasher.hpp"

namespace platform {

Date Date::now() noexcept {
  using namespace std::chrono;
  const auto sinceUnixEpoch = duration<double>(system_clock::now().time_since_epoch());
  return fromUnixSeconds(sinceUnixEpoch.count());
}

void hashInto(Hasher& hasher, Date date) noexcept { hasher.combine(date.secondsSinceReferenceDate); }

}  // namespace platform
