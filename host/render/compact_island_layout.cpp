/*
 * Gives each view a box shortened on the pill's outer side, lays it out there and finds the origin
 * that centres it.
 */
#include "host/render/compact_island_layout.hpp"

#include <algorithm>
#include <utility>

#include "host/layout/layout.hpp"

namespace brindlex::host {
namespace {

CompactIslandArea layOutArea(const platform::View& view, Rect box, const LayoutOptions& options) {
  LayoutResult result = layout(view, {box.width, box.height}, options);
  // Too wide a result overhangs both sides equally; too tall a one starts at the box's top, not
  // above it.
  const Point origin{box.x + (box.width - result.size.width) / 2,
                     box.y + std::max(0.0, (box.height - result.size.height) / 2)};
  return {std::move(result), origin, box};
}

}  // namespace

CompactIslandLayout layOutCompactIsland(const platform::View& leading, const platform::View& trailing,
                                        const SurfaceGeometry& geometry, const LayoutOptions& options) {
  const Size area = geometry.compactArea;
  // Capped so that an inset wider than the area leaves a zero width, not a negative one.
  const double inset = std::min(geometry.compactAreaInset, area.width);
  const double width = geometry.compactIslandWidth;
  // With width 200, area 60 and inset 8, the boxes span 8 to 60 and 140 to 192.
  return {Size{width, area.height}, layOutArea(leading, Rect{inset, 0, area.width - inset, area.height}, options),
          layOutArea(trailing, Rect{width - area.width, 0, area.width - inset, area.height}, options)};
}

}  // namespace brindlex::host
