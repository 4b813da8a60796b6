#pragma once

#include <functional>
#include <utility>

#include "platform/core/date.hpp"

namespace platform {

/// Where "now" comes from. The host passes one to every timeline request, so a test can fix
/// the time; by default it is the wall clock.
class Clock {
 public:
  /// The wall clock.
  Clock() = default;
  /// A clock that reads `read` each time it is asked.
  explicit Clock(std::function<Date()> read) : read_(std::move(read)) {}

  /// A clock that always says `date`.
  [[nodiscard]] static Clock fixed(Date date) {
    return Clock([date] { return date; });
  }

  /// The current time by this clock.
  [[nodiscard]] Date now() const { return read_ ? read_() : Date::now(); }

 private:
  std::function<Date()> read_;
};

}  // namespace platform
