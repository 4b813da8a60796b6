#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

struct Edge;

/// A set of the edges of a rectangle; made from `Edge`'s constants and `|`.
class EdgeSet {
 public:
  constexpr EdgeSet() noexcept = default;

  [[nodiscard]] constexpr bool contains(EdgeSet other) const noexcept { return (bits_ & other.bits_) == other.bits_; }
  [[nodiscard]] constexpr bool isEmpty() const noexcept { return bits_ == 0; }

  friend constexpr EdgeSet operator|(EdgeSet a, EdgeSet b) noexcept {
    return EdgeSet(static_cast<std::uint8_t>(a.bits_ | b.bits_));
  }
  friend constexpr bool operator==(EdgeSet, EdgeSet) = default;

 private:
  friend struct Edge;
  constexpr explicit EdgeSet(std::uint8_t bits) noexcept : bits_(bits) {}
  std::uint8_t bits_ = 0;
};

/// The edges of a rectangle, and the usual sets of them (`Edge::horizontal` is leading and
/// trailing).
struct Edge {
  using Set = EdgeSet;

  static constexpr Set top{1};
  static constexpr Set leading{2};
  static constexpr Set bottom{4};
  static constexpr Set trailing{8};
  static constexpr Set horizontal{2 | 8};
  static constexpr Set vertical{1 | 4};
  static constexpr Set all{1 | 2 | 4 | 8};

  /// The single edges in their fixed order, with their names.
  static constexpr std::array<std::pair<Set, std::string_view>, 4> singles{
      {{top, "top"}, {leading, "leading"}, {bottom, "bottom"}, {trailing, "trailing"}}};
};

/// The set's own name where it has one ("all", "horizontal", "leading"); none otherwise.
[[nodiscard]] constexpr std::optional<std::string_view> name(EdgeSet edges) noexcept {
  if (edges == Edge::all) return "all";
  if (edges == Edge::horizontal) return "horizontal";
  if (edges == Edge::vertical) return "vertical";
  for (const auto& [edge, edgeName] : Edge::singles) {
    if (edges == edge) return edgeName;
  }
  return std::nullopt;
}

}  // namespace platform
