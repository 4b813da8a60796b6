#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "host/geometry/geometry.hpp"
#include "platform/view/widget_family.hpp"

namespace brindlex::host {

/// Where a view is drawn: one value for each row of `surfaceTable()` (host/surface/surface_table.hpp).
enum class SurfaceKind : std::uint8_t {
  widget,                 ///< a widget of `Surface::family`
  lockScreen,             ///< a Live Activity on the Lock Screen
  islandExpanded,         ///< the expanded Dynamic Island
  islandCompact,          ///< the compact Dynamic Island: a leading and a trailing area
  islandCompactLeading,   ///< the compact Dynamic Island with its leading area alone filled
  islandCompactTrailing,  ///< the compact Dynamic Island with its trailing area alone filled
  islandMinimal,          ///< the minimal Dynamic Island
  islandMinimalAttached,  ///< the island shared with another app's activity, ours attached to it
  islandMinimalDetached,  ///< the island shared with another app's activity, ours in the detached circle
  standByFullScreen,      ///< StandBy: the Lock Screen presentation filling the screen at 200%
  standBySmall,           ///< StandBy with widgets: the activity in a small space at the top
  alwaysOnLockScreen,     ///< the always-on display's dimmed Lock Screen
};
/// The last of `SurfaceKind`: a new kind is added after it and takes its place here.
inline constexpr SurfaceKind lastSurfaceKind = SurfaceKind::alwaysOnLockScreen;

/// A surface: its kind and, for a widget, its family.
struct Surface {
  SurfaceKind kind = SurfaceKind::lockScreen;
  platform::WidgetFamily family = platform::WidgetFamily::systemSmall;
  friend bool operator==(const Surface&, const Surface&) = default;
};

/// The phones the host draws for, by their width in points.
enum class Device { width393, width430 };

/// The device of that width (393 or 430); an error naming the width otherwise.
[[nodiscard]] std::expected<Device, std::string> deviceOfWidth(double width);

/// The figures of one device's surfaces, in points.
struct SurfaceGeometry {
  double activityWidth = 371;       ///< Lock Screen Live Activity and expanded island width
  double activityMinHeight = 84;    ///< the Lock Screen's least height
  double activityMaxHeight = 160;   ///< taller content is cut off
  double islandCornerRadius = 44;   ///< the expanded island's corners
  double compactIslandWidth = 230;  ///< the whole compact pill; its height is the areas' height
  Size compactArea{52.33, 36.67};   ///< each of its leading and trailing areas
  /// How far each area sits in from the pill's end, so that its content stays clear of the
  /// rounded end (our choice: the platform publishes no figure).
  double compactAreaInset = 6;
  double minimalMinWidth = 36.67;
  double minimalMaxWidth = 45;
  double minimalHeight = 36.67;
  /// A widget family's size; the large families, which the host doesn't draw, get the small size.
  [[nodiscard]] Size widgetSize(platform::WidgetFamily family) const noexcept;
  Size systemSmall{158, 158};
  Size systemMedium{338, 158};
  Size accessoryCircular{72, 72};
  Size accessoryRectangular{160, 72};
  Size accessoryInline{234, 26};
};

[[nodiscard]] SurfaceGeometry surfaceGeometry(Device device) noexcept;

}  // namespace brindlex::host
