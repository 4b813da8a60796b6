#include "host/render/surface_svg.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "host/island_layout/compact_island_layout.hpp"
#include "host/island_layout/expanded_island_layout.hpp"
#include "host/layout/layout.hpp"
#include "host/render/layout_drawing.hpp"
#include "host/render/phone_surfaces_svg.hpp"
#include "host/render/surface_document.hpp"
#include "host/surface/surface_table.hpp"
#include "host/svg/svg_writer.hpp"

namespace brindlex::host {
namespace {

const Color black{0, 0, 0, 1};

using Context = SurfaceContext;
using Document = SurfaceDocument;

std::string_view surfaceName(SurfaceKind kind) { return describe(kind).name; }

SurfaceRootData rootData(const Context& context, std::string_view surface) { return surfaceRootData(context, surface); }

// Without a URL no target is drawn, so the renderers call this without testing for one.
void drawIslandLink(SvgWriter& svg, const platform::DynamicIsland& island, const Rect& frame, std::string_view label) {
  drawSurfaceLink(svg, island.url(), frame, label);
}

}  // namespace

DrawnSvg renderLayoutSvg(const LayoutResult& result, double width, double height, const RenderOptions& options) {
  // The context keeps references to the options, and the document keeps one to the context, so the
  // context must be declared first and both must outlive the document.
  const Context context(options);
  Document document(context, width, height, {});
  document.draw(result, Point{});
  // finish() can only be called on an rvalue: it uses the document up, so nothing may be drawn
  // after it.
  return std::move(document).finish();
}

DrawnSvg renderLockScreenSvg(const platform::View& view, const RenderOptions& options) {
  const Context context(options);
  const LockScreenLayout lockScreen = layOutLockScreen(view, context);
  Document document(context, lockScreen.surface.width, lockScreen.surface.height,
                    rootData(context, surfaceName(SurfaceKind::lockScreen)));
  drawLockScreen(document, lockScreen, Point{}, lockScreenCornerRadius);
  return std::move(document).finish();
}

DrawnSvg renderExpandedIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options) {
  const Context context(options);
  const ExpandedIslandLayout regions = layOutExpandedIsland(island.expanded(), context.geometry, context.layout);
  const Rect frame{0, 0, context.geometry.activityWidth, regions.height};

  Document document(context, frame.width, frame.height, rootData(context, surfaceName(SurfaceKind::islandExpanded)));
  SvgWriter& svg = document.svg();
  // Half the height is the most a corner can take. With 44-point corners, an island 160 high keeps
  // 44, while one 60 high gets min(44, 30) = 30 and ends in half circles.
  const double radius = std::min(context.geometry.islandCornerRadius, frame.height / 2);
  const std::string clip = svg.clipRect(frame, radius);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  svg.roundedRect(frame, radius, ShapeStyle::filled(black));
  // These pointers reach into the regions' own results, so the regions must stay in place while
  // they are used. Their order must match too: the loop below uses one index for both lists.
  std::vector<const LayoutResult*> shown;
  for (const ExpandedIslandRegion& region : regions.regions) shown.push_back(&region.result);
  // Drawn before the regions, the link lies over the black ground but beneath their content. It
  // reads for all of them at once, which is why each region then asks speechUnderLink how it
  // should be read.
  drawIslandLink(svg, island, frame, spokenContent(shown));
  for (std::size_t i = 0; i < regions.regions.size(); ++i) {
    const ExpandedIslandRegion& region = regions.regions[i];
    const std::string regionClip =
        svg.clipRect(clipHoldingText(region.box, region.result, region.origin, context.layout.measurer));
    // This group nests in the island's, so a region's content shows only where its own clip and
    // the rounded island overlap.
    svg.beginGroup(GroupOptions{{}, 1, regionClip, {}});
    document.draw(region.result, region.origin, speechUnderLink(island.url(), shown, i));
    svg.endGroup();
  }
  // The island's clip ends here, before the keyline, which is drawn last and so lies over the
  // content.
  svg.endGroup();
  if (island.keylineTint()) {
    ShapeStyle keyline;
    keyline.stroke = svgColor(*island.keylineTint());
    keyline.strokeWidth = 1;
    // A stroke spreads half its width to either side of its path. Inset by 0.5, a 1-point line on
    // a frame 371 wide runs from 0.5 to 370.5 and covers 0 to 371, so none of it falls outside the
    // document. The radius shrinks by the same 0.5, so that the line's outer edge keeps the
    // island's curve.
    svg.roundedRect(Rect{0.5, 0.5, frame.width - 1, frame.height - 1}, radius - 0.5, keyline);
  }
  return std::move(document).finish();
}

DrawnSvg renderCompactIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options) {
  const Context context(options);
  const CompactIslandLayout compact =
      layOutCompactIsland(island.compactLeading(), island.compactTrailing(), context.geometry, context.layout);
  const Rect frame{0, 0, compact.size.width, compact.size.height};
  // Half the height makes the ends full half circles: about 18.33 for a pill 36.67 high.
  const double radius = frame.height / 2;

  Document document(context, frame.width, frame.height, rootData(context, surfaceName(SurfaceKind::islandCompact)));
  SvgWriter& svg = document.svg();
  svg.roundedRect(frame, radius, ShapeStyle::filled(black));
  // Leading comes before trailing here and in the areas below; the shared index relies on both
  // lists having the same order.
  const std::vector<const LayoutResult*> shown{&compact.leading.result, &compact.trailing.result};
  drawIslandLink(svg, island, frame, spokenContent(shown));
  // Nothing is drawn past the pill's rounded ends, nor into its middle.
  const std::string pill = svg.clipRect(frame, radius);
  svg.beginGroup(GroupOptions{{}, 1, pill, {}});
  const std::array<const CompactIslandArea*, 2> areas{&compact.leading, &compact.trailing};
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const CompactIslandArea& area = *areas[i];
    const std::string clip =
        svg.clipRect(clipHoldingText(area.drawable, area.result, area.origin, context.layout.measurer));
    svg.beginGroup(GroupOptions{{}, 1, clip, {}});
    document.draw(area.result, area.origin, speechUnderLink(island.url(), shown, i));
    svg.endGroup();
  }
  svg.endGroup();
  return std::move(document).finish();
}

DrawnSvg renderMinimalIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options) {
  const Context context(options);
  const MinimalLayout minimal = layOutMinimal(island.minimal(), context);
  const Rect frame{0, 0, minimal.surface.width, minimal.surface.height};

  Document document(context, frame.width, frame.height, rootData(context, surfaceName(SurfaceKind::islandMinimal)));
  SvgWriter& svg = document.svg();
  const std::string clip = svg.clipRect(frame, frame.height / 2);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  svg.roundedRect(frame, frame.height / 2, ShapeStyle::filled(black));
  // The list holds const pointers only because the layout is const: the vector takes its element
  // type from this one address, and spokenContent accepts no other.
  drawIslandLink(svg, island, frame, spokenContent(std::vector{&minimal.result}));
  // Too large for the pill, the view is cut off evenly all round.
  drawMinimalContent(document, minimal, frame, island.url());
  svg.endGroup();
  return std::move(document).finish();
}

DrawnSvg renderWidgetSvg(const platform::View& view, platform::WidgetFamily family, const RenderOptions& options) {
  const Context context(options);
  const WidgetLayout widget = layOutWidget(view, family, context);
  SurfaceRootData data = rootData(context, surfaceName(SurfaceKind::widget));
  // The document takes its root attributes when it is built, so the family has to be added before
  // that.
  data.add({"family", platform::name(family)});
  Document document(context, widget.size.width, widget.size.height, data);
  drawWidget(document, widget, Point{});
  return std::move(document).finish();
}

DrawnSvg renderSurfaceSvg(const Surface& surface, const platform::View& view, const RenderOptions& options) {
  // Kinds that take the view as it is return from here; the rest break out to the island built
  // below. With no default, a compiler that checks switches over enums can report a kind added
  // later and not handled.
  switch (surface.kind) {
    case SurfaceKind::lockScreen: return renderLockScreenSvg(view, options);
    case SurfaceKind::widget: return renderWidgetSvg(view, surface.family, options);
    case SurfaceKind::standByFullScreen: return renderStandByFullScreenSvg(view, StandByLight::day, options);
    case SurfaceKind::alwaysOnLockScreen: return renderAlwaysOnLockScreenSvg(view, options);
    case SurfaceKind::islandExpanded:
    case SurfaceKind::islandCompact:
    case SurfaceKind::islandCompactLeading:
    case SurfaceKind::islandCompactTrailing:
    case SurfaceKind::islandMinimal:
    case SurfaceKind::islandMinimalAttached:
    case SurfaceKind::islandMinimalDetached:
    case SurfaceKind::standBySmall: break;
  }
  // The one view fills the bottom expanded region, the compact leading area and the minimal
  // presentation, while compact trailing stays an empty view. Whichever island renderer is chosen
  // below thus finds the view in its place.
  const platform::DynamicIsland island(platform::DynamicIslandExpandedContent{platform::DynamicIslandExpandedRegion(
                                           platform::DynamicIslandExpandedRegionPosition::bottom, view)},
                                       view, platform::View(), view);
  const OtherAppActivity& other = otherAppActivities().front();
  // The first argument is the attached activity and the second the detached one, so the two calls
  // differ only in which place the island takes.
  if (surface.kind == SurfaceKind::islandMinimalAttached) return renderIslandMinimalsSvg(&island, &other, options);
  if (surface.kind == SurfaceKind::islandMinimalDetached) return renderIslandMinimalsSvg(&other, &island, options);
  if (surface.kind == SurfaceKind::standBySmall) {
    return renderStandByWidgetsSvg(&island, platform::View(), StandByLight::day, options);
  }
  if (surface.kind == SurfaceKind::islandExpanded) return renderExpandedIslandSvg(island, options);
  // The test is on the frame in the surface table, not on the kind, so a kind that is only part of
  // the compact island still draws the whole pill. What remains after it is drawn as minimal.
  if (describe(surface.kind).frame == SurfaceKind::islandCompact) return renderCompactIslandSvg(island, options);
  return renderMinimalIslandSvg(island, options);
}

}  // namespace brindlex::host
