#include "host/island_layout/expanded_island_layout.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "host/layout/layout.hpp"

namespace brindlex::host {
namespace {

using Position = platform::DynamicIslandExpandedRegionPosition;

// Room between the island's edge and its regions, and between the regions: our own choices.
constexpr double insetX = 16;
constexpr double insetY = 12;
constexpr double regionGap = 8;

double widthOf(const std::optional<LayoutResult>& result) { return result ? result->size.width : 0.0; }
double heightOf(const std::optional<LayoutResult>& result) { return result ? result->size.height : 0.0; }

}  // namespace

ExpandedIslandLayout layOutExpandedIsland(const platform::DynamicIslandExpandedContent& expanded,
                                          const SurfaceGeometry& geometry, const LayoutOptions& options) {
  const double width = geometry.activityWidth;
  const double inner = width - 2 * insetX;
  const double maxHeight = geometry.activityMaxHeight;
  const double maxContent = maxHeight - 2 * insetY;
  const double sidesRoom = std::max(0.0, inner - 2 * regionGap);

  // Regions of one position are overlaid, as the platform draws at most one of each.
  const auto laidOut = [&](Position position, ProposedSize proposal) {
    std::optional<LayoutResult> result;
    for (const auto& region : expanded.regions) {
      if (region.position != position) continue;
      LayoutResult next = layout(region.content, proposal, options);
      if (!result || next.size.width * next.size.height > result->size.width * result->size.height) {
        result = std::move(next);
      }
    }
    return result;
  };

  // The sides first at their ideal widths.
  const ProposedSize ideal{ProposedLength::unspecified(), ProposedLength::finite(maxContent)};
  std::optional<LayoutResult> leading = laidOut(Position::leading, ideal);
  std::optional<LayoutResult> trailing = laidOut(Position::trailing, ideal);
  double leadingRoom = widthOf(leading);
  double trailingRoom = widthOf(trailing);
  if (leadingRoom + trailingRoom > sidesRoom) {
    const double half = sidesRoom / 2;
    if (leadingRoom <= half) {
      trailingRoom = sidesRoom - leadingRoom;
    } else if (trailingRoom <= half) {
      leadingRoom = sidesRoom - trailingRoom;
    } else {
      leadingRoom = trailingRoom = half;
    }
    if (widthOf(leading) > leadingRoom) leading = laidOut(Position::leading, {leadingRoom, maxContent});
    if (widthOf(trailing) > trailingRoom) trailing = laidOut(Position::trailing, {trailingRoom, maxContent});
  }
  // What a side keeps: its width, but never more than its room (a symbol ignores the offer).
  const double leadingWidth = std::min(widthOf(leading), leadingRoom);
  const double trailingWidth = std::min(widthOf(trailing), trailingRoom);
  const double centerRoom = std::max(0.0, sidesRoom - leadingWidth - trailingWidth);
  std::optional<LayoutResult> center = laidOut(Position::center, {centerRoom, maxContent});

  const double top = std::min(maxContent, std::max({heightOf(leading), heightOf(trailing), heightOf(center)}));
  const double bottomTop = insetY + top + (top > 0 ? regionGap : 0);
  std::optional<LayoutResult> bottom =
      laidOut(Position::bottom, {inner, std::max(0.0, maxHeight - insetY - bottomTop)});

  ExpandedIslandLayout island;
  const double contentBottom = bottom ? bottomTop + bottom->size.height : insetY + top;
  island.height = std::min(maxHeight, contentBottom + insetY);

  // The sides hug the island's edges and the center sits in the middle of its room, all
  // centred in the row's height; bottom starts at the top of its box.
  const auto place = [&](Position position, std::optional<LayoutResult>& result, Rect box, double share,
                         bool centredVertically) {
    if (!result) return;
    const Point origin{box.x + (box.width - result->size.width) * share,
                       box.y + (centredVertically ? (box.height - result->size.height) / 2 : 0)};
    island.regions.push_back(ExpandedIslandRegion{position, std::move(*result), origin, box});
  };
  place(Position::leading, leading, Rect{insetX, insetY, leadingWidth, top}, 0, true);
  place(Position::center, center, Rect{insetX + leadingWidth + regionGap, insetY, centerRoom, top}, 0.5, true);
  place(Position::trailing, trailing, Rect{width - insetX - trailingWidth, insetY, trailingWidth, top}, 1, true);
  place(Position::bottom, bottom, Rect{insetX, bottomTop, inner, std::max(0.0, island.height - insetY - bottomTop)},
        0.5, false);
  return island;
}

}  // namespace brindlex::host
