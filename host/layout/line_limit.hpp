#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace brindlex::host {

/// How many lines a text may take: any number, or at most some number that is at least one, as
/// a text always shows its first line.
class LineLimit {
 public:
  /// Any number of lines.
  [[nodiscard]] static constexpr LineLimit none() noexcept { return LineLimit(unlimited); }
  /// At most `lines` lines; fewer than one counts as one.
  [[nodiscard]] static constexpr LineLimit atMost(std::int64_t lines) noexcept {
    return LineLimit(lines < 1 ? 1 : static_cast<std::size_t>(lines));
  }

  [[nodiscard]] constexpr bool isLimited() const noexcept { return most_ != unlimited; }
  /// The most lines allowed (at least one); for no limit, more than any text has.
  [[nodiscard]] constexpr std::size_t most() const noexcept { return most_; }
  /// The limit that keeps to both this one and `other`.
  [[nodiscard]] constexpr LineLimit within(LineLimit other) const noexcept {
    return LineLimit(std::min(most_, other.most_));
  }

  friend constexpr bool operator==(LineLimit, LineLimit) = default;

 private:
  static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();
  constexpr explicit LineLimit(std::size_t most) noexcept : most_(most) {}

  std::size_t most_;
};

}  // namespace brindlex::host
