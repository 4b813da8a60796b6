#pragma once

#include <optional>

#include "platform/core/date.hpp"

namespace platform {

/// A closed range of dates whose lower bound is no later than its upper bound; a range that
/// would break that (or has a NaN bound) can't be made.
class ClosedDateRange {
 public:
  /// The range from `lower` to `upper`, or none when `lower` is later than `upper` or either is NaN.
  [[nodiscard]] static constexpr std::optional<ClosedDateRange> between(Date lower, Date upper) noexcept {
    if (!(lower <= upper)) return std::nullopt;
    return ClosedDateRange(lower, upper);
  }

  [[nodiscard]] constexpr Date lowerBound() const noexcept { return lower_; }
  [[nodiscard]] constexpr Date upperBound() const noexcept { return upper_; }

  friend constexpr bool operator==(const ClosedDateRange&, const ClosedDateRange&) = default;

 private:
  constexpr ClosedDateRange(Date lower, Date upper) noexcept : lower_(lower), upper_(upper) {}
  Date lower_;
  Date upper_;
};

}  // namespace platform
