#pragma once

#include <vector>

#include "host/geometry/geometry.hpp"
#include "host/layout/layout_options.hpp"
#include "host/layout/layout_result.hpp"
#include "host/surface/surface.hpp"
#include "platform/activity/dynamic_island.hpp"

namespace brindlex::host {

/// One region of the expanded island, laid out: where its root goes and the box it may draw
/// in (what lies outside the box is cut off), both in the island's coordinates.
struct ExpandedIslandRegion {
  platform::DynamicIslandExpandedRegionPosition position = platform::DynamicIslandExpandedRegionPosition::leading;
  LayoutResult result;
  Point origin;
  Rect box;
};

/// The expanded island's regions, placed, and the island's height.
struct ExpandedIslandLayout {
  std::vector<ExpandedIslandRegion> regions;
  double height = 0;
};

/// Lays out the expanded island's regions inside its insets. The leading and trailing
/// regions take the ends of the top row at their own widths; when both can't, one that needs
/// at most half keeps its width and the other gets the rest, else each gets half. The center
/// takes what they leave between them, and bottom the whole width below, offered the height
/// that is left. The island is as high as its regions, up to its maximum; the boxes never
/// overlap and never reach past the insets.
[[nodiscard]] ExpandedIslandLayout layOutExpandedIsland(const platform::DynamicIslandExpandedContent& expanded,
                                                        const SurfaceGeometry& geometry, const LayoutOptions& options);

}  // namespace brindlex::host
