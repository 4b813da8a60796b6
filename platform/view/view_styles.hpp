#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// How a button draws its label: `plain` draws the label and nothing of its own.
enum class ButtonStyle : std::uint8_t { automatic, plain, borderless };

[[nodiscard]] constexpr std::string_view name(ButtonStyle style) noexcept {
  switch (style) {
    case ButtonStyle::automatic: return "automatic";
    case ButtonStyle::plain: return "plain";
    case ButtonStyle::borderless: return "borderless";
  }
  return "automatic";
}

/// Where a container background goes: `widget` is the widget's own background.
enum class ContainerBackgroundPlacement : std::uint8_t { widget };

[[nodiscard]] constexpr std::string_view name(ContainerBackgroundPlacement) noexcept { return "widget"; }

/// How a shape is filled. The default is the non-zero winding rule, antialiased.
struct FillStyle {
  /// Even-odd rule instead of non-zero winding.
  bool eoFill = false;
  bool antialiased = true;

  friend constexpr bool operator==(FillStyle, FillStyle) = default;
};

}  // namespace platform
