#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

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
class ShapeStyle {
 public:
  constexpr ShapeStyle(const Color& color) noexcept : value_(color) {}            // NOLINT: implicit
  constexpr ShapeStyle(HierarchicalShapeStyle style) noexcept : value_(style) {}  // NOLINT: implicit

  /// The colour, or null for a hierarchical style.
  [[nodiscard]] constexpr const Color* color() const noexcept { return std::get_if<Color>(&value_); }
  /// The hierarchical style, or null for a colour.
  [[nodiscard]] constexpr const HierarchicalShapeStyle* hierarchical() const noexcept {
    return std::get_if<HierarchicalShapeStyle>(&value_);
  }

  friend constexpr bool operator==(const ShapeStyle&, const ShapeStyle&) = default;

 private:
  std::variant<Color, HierarchicalShapeStyle> value_;
};

}  // namespace platform
