#pragma once

#include "host/geometry/geometry.hpp"
#include "host/layout/layout_options.hpp"
#include "host/layout/layout_result.hpp"
#include "host/surface/surface.hpp"
#include "platform/view/view.hpp"

namespace brindlex::host {

/// One end of the compact island, laid out, in the pill's coordinates: where its root goes,
/// the box it is offered, and where it may draw: the box widened out to the pill's end (whose
/// rounded outline cuts off the rest), never into the pill's middle.
struct CompactIslandArea {
  LayoutResult result;
  Point origin;
  Rect box;
  Rect drawable;
};

/// The compact island: the pill's size and its two ends.
struct CompactIslandLayout {
  Size size;
  CompactIslandArea leading;
  CompactIslandArea trailing;
};

/// Lays out the compact island's leading and trailing views, each offered its whole area and
/// centred in it. The areas sit at the pill's two ends, `SurfaceGeometry::compactAreaInset` in
/// from them, so that their content keeps clear of the rounded ends; the pill's middle, where
/// they move to, is empty.
[[nodiscard]] CompactIslandLayout layOutCompactIsland(const platform::View& leading, const platform::View& trailing,
                                                      const SurfaceGeometry& geometry, const LayoutOptions& options);

}  // namespace brindlex::host
