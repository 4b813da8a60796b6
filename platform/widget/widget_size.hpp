#pragma once

#include "platform/view/widget_family.hpp"

namespace platform {

/// A widget's size in points.
struct WidgetSize {
  double width = 0;
  double height = 0;

  friend constexpr bool operator==(WidgetSize, WidgetSize) = default;
};

/// The size of a family on the 393×852 pt reference phone; zero for the families a phone
/// doesn't show (the large and extra-large system families).
[[nodiscard]] constexpr WidgetSize referenceDisplaySize(WidgetFamily family) noexcept {
  switch (family) {
    case WidgetFamily::systemSmall: return {158, 158};
    case WidgetFamily::systemMedium: return {338, 158};
    case WidgetFamily::accessoryCircular: return {72, 72};
    case WidgetFamily::accessoryRectangular: return {160, 72};
    case WidgetFamily::accessoryInline: return {234, 26};
    case WidgetFamily::systemLarge:
    case WidgetFamily::systemExtraLarge: return {0, 0};
  }
  return {0, 0};
}

}  // namespace platform
