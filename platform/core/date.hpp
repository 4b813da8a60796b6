#pragma once

#include <compare>

namespace platform {

/// A point in time: seconds since 2001-01-01 00:00:00 UTC, the platform's reference date.
/// Its coded form is that double.
struct Date {
  double secondsSinceReferenceDate = 0;

  /// Seconds from 1970-01-01 to 2001-01-01.
  static constexpr double unixEpochOffset = 978307200.0;

  /// The current wall-clock time.
  [[nodiscard]] static Date now() noexcept;

  /// A fixed point far beyond any real time: 1 January 4001.
  static const Date distantFuture;

  [[nodiscard]] static constexpr Date fromUnixSeconds(double unixSeconds) noexcept {
    return Date{unixSeconds - unixEpochOffset};
  }
  [[nodiscard]] constexpr double unixSeconds() const noexcept { return secondsSinceReferenceDate + unixEpochOffset; }
  /// Seconds from `earlier` to this date (negative when this one comes first).
  [[nodiscard]] constexpr double timeIntervalSince(Date earlier) const noexcept {
    return secondsSinceReferenceDate - earlier.secondsSinceReferenceDate;
  }
  [[nodiscard]] constexpr Date addingTimeInterval(double seconds) const noexcept {
    return Date{secondsSinceReferenceDate + seconds};
  }

  // Plain floating-point ordering: a NaN date is unordered and equal to nothing.
  friend constexpr bool operator==(Date, Date) noexcept = default;
  friend constexpr std::partial_ordering operator<=>(Date a, Date b) noexcept {
    return a.secondsSinceReferenceDate <=> b.secondsSinceReferenceDate;
  }
};

inline constexpr Date Date::distantFuture{63113904000.0};

class Hasher;
/// The date's hash contribution: its seconds, with +0.0 and -0.0 alike.
void hashInto(Hasher& hasher, Date date) noexcept;

}  // namespace platform
