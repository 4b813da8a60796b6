#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

/// The sizes and places a widget can be drawn in.
enum class WidgetFamily : unsigned char {
  systemSmall,
  systemMedium,
  systemLarge,
  systemExtraLarge,
  accessoryCircular,
  accessoryRectangular,
  accessoryInline,
};

inline constexpr std::array allWidgetFamilies{
    WidgetFamily::systemSmall,      WidgetFamily::systemMedium,      WidgetFamily::systemLarge,
    WidgetFamily::systemExtraLarge, WidgetFamily::accessoryCircular, WidgetFamily::accessoryRectangular,
    WidgetFamily::accessoryInline,
};

/// The family's name as the platform spells it ("systemSmall").
[[nodiscard]] constexpr std::string_view name(WidgetFamily family) noexcept {
  switch (family) {
    case WidgetFamily::systemSmall: return "systemSmall";
    case WidgetFamily::systemMedium: return "systemMedium";
    case WidgetFamily::systemLarge: return "systemLarge";
    case WidgetFamily::systemExtraLarge: return "systemExtraLarge";
    case WidgetFamily::accessoryCircular: return "accessoryCircular";
    case WidgetFamily::accessoryRectangular: return "accessoryRectangular";
    case WidgetFamily::accessoryInline: return "accessoryInline";
  }
  return "systemSmall";
}

/// The family with exactly this name, letter case included.
[[nodiscard]] constexpr std::optional<WidgetFamily> widgetFamilyNamed(std::string_view text) noexcept {
  for (const WidgetFamily family : allWidgetFamilies) {
    if (name(family) == text) return family;
  }
  return std::nullopt;
}

}  // namespace platform
