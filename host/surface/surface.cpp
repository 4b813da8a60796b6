#include "host/surface/surface.hpp"

#include "host/geometry/rounded_number.hpp"

namespace brindlex::host {

std::expected<Device, std::string> deviceOfWidth(double width) {
  if (width == 393) return Device::width393;
  if (width == 430) return Device::width430;
  return std::unexpected("no device " + formatNumber(width) + " points wide; the host draws for 393 and 430");
}

Size SurfaceGeometry::widgetSize(platform::WidgetFamily family) const noexcept {
  switch (family) {
    case platform::WidgetFamily::systemSmall: return systemSmall;
    case platform::WidgetFamily::systemMedium: return systemMedium;
    case platform::WidgetFamily::accessoryCircular: return accessoryCircular;
    case platform::WidgetFamily::accessoryRectangular: return accessoryRectangular;
    case platform::WidgetFamily::accessoryInline: return accessoryInline;
    case platform::WidgetFamily::systemLarge:
    case platform::WidgetFamily::systemExtraLarge: return systemSmall;
  }
  return systemSmall;
}

SurfaceGeometry surfaceGeometry(Device device) noexcept {
  SurfaceGeometry geometry;
  if (device == Device::width430) {
    geometry.activityWidth = 408;
    geometry.compactArea = {62.33, 36.67};
    // The pill keeps the camera's gap between its two areas, so it grows with them.
    geometry.compactIslandWidth = 230 + 2 * (62.33 - 52.33);
    geometry.systemSmall = {170, 170};
    // Two small widgets and the gap between them, as on the 393-point phone (2 × 158 + 22).
    geometry.systemMedium = {2 * 170 + 22, 170};
    geometry.accessoryCircular = {76, 76};
    geometry.accessoryRectangular = {172, 76};
  }
  return geometry;
}

}  // namespace brindlex::host
