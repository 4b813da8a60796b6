#pragma once

#include "platform/view/view.hpp"
#include "host/layout/layout_options.hpp"
#include "host/layout/layout_result.hpp"
#include "host/render/surface.hpp"
#include "host/svg/geometry.hpp"

namespace brindlex::host {

/// One end of the compact island, laid out: where its root goes and the box it is offered
/// and may draw in, in the pill's coordinates.
struct CompactIslandArea {
  LayoutResult result;
  Point origin;
  Rect box;
};

/// The compact island: the pill's size and its two ends.
struct CompactIslandLayout {
  Size size;
  CompactIslandArea leading;
  CompactIslandArea trailing;
};

/// Lays out the compact island's leading and trailing views, each in its area at one end of
/// the pill, less `SurfaceGeometry::compactAreaInset` on the pill's outer side so that the
/// content keeps clear of the rounded end; each is centred in what is left.
[[nodiscard]] CompactIslandLayout layOutCompactIsland(const platform::View& leading, const platform::View& trailing,
                                                      const SurfaceGeometry& geometry, const LayoutOptions& options);

}  // namespace brindlex::host
