#pragma once

#include "platform/core/date.hpp"

namespace brindlex::host {

/// The simulated phone's clock: the real time plus what the person has skipped, so that the
/// activity's 8-hour and 4-hour limits can be seen without waiting. It only moves forward.
struct SimulatedClock {
  /// Seconds added to the real time; never negative.
  double skippedSeconds = 0;

  /// The phone's time when the real time is `real`.
  [[nodiscard]] constexpr platform::Date at(platform::Date real) const noexcept {
    return real.addingTimeInterval(skippedSeconds);
  }

  /// The clock after skipping `seconds` more; a negative or non-finite skip changes nothing.
  [[nodiscard]] constexpr SimulatedClock skipping(double seconds) const noexcept {
    if (!(seconds > 0) || seconds > maxSkip) return *this;
    return SimulatedClock{skippedSeconds + seconds};
  }

  /// Real seconds from `realNow` until the phone's clock shows `moment`; 0 once it has.
  [[nodiscard]] constexpr double realSecondsUntil(platform::Date moment, platform::Date realNow) const noexcept {
    const double wait = moment.timeIntervalSince(at(realNow));
    return wait > 0 ? wait : 0;
  }

  /// The most one skip may add: a day, more than both limits together.
  static constexpr double maxSkip = 24 * 3600.0;

  friend constexpr bool operator==(SimulatedClock, SimulatedClock) noexcept = default;
};

}  // namespace brindlex::host
