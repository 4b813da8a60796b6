#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "platform/view/color.hpp"

namespace platform {

/// A style relative to the current foreground style: `secondary` is the dimmer form the host
/// uses for supporting text.
enum class HierarchicalShapeStyle : std::uint8_t { primary, secondary, tertiary, quaternary };

[[nodiscard]] constexpr std::string_view name(HierarchicalShapeStyle style) noexcept {
  switch (style) {
    case HierarchicalShapeStyle::primary: return "primary";
    case HierarchicalShapeStyle::secondary: return "secondary";
    case HierarchicalShapeStyle::tertiary: return "tertiary";
    case HierarchicalShapeStyle::quaternary: return "quaternary";
  }
  return "primary";
}

/// What fills a foreground or a background: a colour or a hierarchical style.
///
/// Its parts are whole words, each written by one store, so that a style copied just after it
/// is made (a modifier made from a palette colour) reads back what was written without waiting:
/// a one-byte tag read back as part of a wider word stalls the copy for many cycles.
class ShapeStyle {
 public:
  constexpr ShapeStyle(const Color& color) noexcept : color_(color) {}  // NOLINT: implicit
  constexpr ShapeStyle(HierarchicalShapeStyle style) noexcept           // NOLINT: implicit
      : level_(static_cast<std::uint64_t>(style) + 1) {}

  /// The colour, or null for a hierarchical style.
  [[nodiscard]] constexpr const Color* color() const noexcept { return level_ == 0 ? &color_ : nullptr; }
  /// The hierarchical style, or null for a colour.
  [[nodiscard]] constexpr const HierarchicalShapeStyle* hierarchical() const noexcept {
    return level_ == 0 ? nullptr : &levels[level_ - 1];
  }

  // A hierarchical style keeps the default colour, so comparing both parts compares the styles.
  friend constexpr bool operator==(const ShapeStyle&, const ShapeStyle&) = default;

 private:
  static constexpr HierarchicalShapeStyle levels[] = {
      HierarchicalShapeStyle::primary, HierarchicalShapeStyle::secondary, HierarchicalShapeStyle::tertiary,
      HierarchicalShapeStyle::quaternary};

  Color color_;
  /// 0 for a colour, else one more than the hierarchical style.
  std::uint64_t level_ = 0;
};

/// What a shape style is made from where one is asked for: a colour, a hierarchical style or a
/// shape style. Taken by reference, a palette colour is copied once, from where it lives, into
/// the node that keeps it, never through a temporary style written just before.
template <class S>
concept ShapeStyleSource = std::convertible_to<const S&, ShapeStyle>;

}  // namespace platform
