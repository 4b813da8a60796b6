#include "host/layout/timer_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brindlex::host {
namespace {

// Counts beyond this (about 3 × 10^11 years) are shown as this; it keeps the conversion to an
// integer defined for a distant-future bound.
constexpr double largestCount = 1e19 / 2;

void appendTwoDigits(std::string& out, std::uint64_t value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string timerText(const platform::ClosedDateRange& interval, std::optional<platform::Date> pauseTime,
                      bool countsDown, bool showsHours, platform::Date now) {
  platform::Date at = now;
  if (pauseTime && *pauseTime < at) at = *pauseTime;
  double seconds = countsDown ? std::ceil(interval.upperBound().timeIntervalSince(at))
                              : std::floor(at.timeIntervalSince(interval.lowerBound()));
  if (!(seconds > 0)) seconds = 0;  // also NaN: a clock never shows a negative or unknown count
  seconds = std::min(seconds, largestCount);
  const auto count = static_cast<std::uint64_t>(seconds);

  std::string out;
  const std::uint64_t secondsField = count % 60;
  if (showsHours && count >= 3600) {
    out += std::to_string(count / 3600);
    out += ':';
    appendTwoDigits(out, count / 60 % 60);
  } else {
    out += std::to_string(count / 60);
  }
  out += ':';
  appendTwoDigits(out, secondsField);
  return out;
}

}  // namespace brindlex::host
