/*
 * Passes both views through one helper, which lays a view out at its box's size and then derives
 * its origin; only the rectangles differ, the trailing pair mirroring the leading one.
 */
#include "host/island_layout/compact_island_layout.hpp"

#include <utility>

#include "host/layout/layout.hpp"

namespace brindlex::host {
namespace {

CompactIslandArea layOutArea(const platform::View& view, Rect box, Rect drawable, const LayoutOptions& options) {
  // The layout starts at zero, so the commands in `result` are relative to `origin`, which is not
  // added to them here.
  LayoutResult result = layout(view, {box.width, box.height}, options);
  // Too large for its area, the view is cut off evenly all round.
  const Point origin{box.x + (box.width - result.size.width) / 2, box.y + (box.height - result.size.height) / 2};
  return {std::move(result), origin, box, drawable};
}

}  // namespace

CompactIslandLayout layOutCompactIsland(const platform::View& leading, const platform::View& trailing,
                                        const SurfaceGeometry& geometry, const LayoutOptions& options) {
  const Size area = geometry.compactArea;
  const double inset = geometry.compactAreaInset;
  const double width = geometry.compactIslandWidth;
  // With inset 6, area width 50 and pill width 200, `reach` is 56: leading has its box at 6 to 56
  // and draws in 0 to 56, trailing at 144 to 194 and in 144 to 200.
  const double reach = inset + area.width;
  return {Size{width, area.height},
          layOutArea(leading, Rect{inset, 0, area.width, area.height}, Rect{0, 0, reach, area.height}, options),
          layOutArea(trailing, Rect{width - reach, 0, area.width, area.height},
                     Rect{width - reach, 0, reach, area.height}, options)};
}

}  // namespace brindlex::host
