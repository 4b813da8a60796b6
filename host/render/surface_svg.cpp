#include "host/render/surface_svg.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/island_layout/compact_island_layout.hpp"
#include "host/island_layout/expanded_island_layout.hpp"
#include "host/layout/layout.hpp"
#include "host/render/accessibility_text.hpp"
#include "host/render/layout_drawing.hpp"
#include "host/svg/svg_writer.hpp"
#include "host/symbols/symbol_glyph.hpp"
#include "host/symbols/symbol_table.hpp"
#include "host/web/symbol_effect_style.hpp"

namespace brindlex::host {
namespace {

// Corner radii the platform publishes no figure for: our own choices.
constexpr double lockScreenCornerRadius = 24;
constexpr double systemWidgetCornerRadius = 22;
constexpr double rectangularWidgetCornerRadius = 12;

const Color black{0, 0, 0, 1};

struct Context {
  const RenderOptions& options;
  const LayoutOptions& layout;
  SurfaceGeometry geometry;

  explicit Context(const RenderOptions& o) : options(o), layout(o.layout), geometry(surfaceGeometry(o.device)) {}
};

std::string_view surfaceName(SurfaceKind kind) {
  switch (kind) {
    case SurfaceKind::lockScreen: return "lockScreen";
    case SurfaceKind::islandExpanded: return "islandExpanded";
    case SurfaceKind::islandCompact: return "islandCompact";
    case SurfaceKind::islandMinimal: return "islandMinimal";
    case SurfaceKind::widget: return "widget";
  }
  return "widget";
}

std::vector<DataAttribute> rootData(const Context& context, std::string_view surface) {
  return {{"surface", std::string(surface)}, {"device", context.options.device == Device::width430 ? "430" : "393"}};
}

// A surface is a group of the elements it shows, in the language of its texts.
AccessibilityAttributes rootAccessibility(const Context& context) {
  return {.role = "group", .language = languageTag(context.layout.locale.identifier)};
}

// The document, with the layouts that go in it: a page may need their animation styles.
class Document {
 public:
  Document(const Context& context, double width, double height, const std::vector<DataAttribute>& data)
      : context_(context), svg_(width, height, context.options.idPrefix, data, rootAccessibility(context)) {}

  SvgWriter& svg() { return svg_; }

  void draw(const LayoutResult& result, Point origin) {
    for (const DrawCommand& command : result.commands) {
      if (const auto* symbol = std::get_if<SymbolDraw>(&command); symbol != nullptr && symbol->effect) {
        const SymbolGlyph* known = knownSymbol(symbol->name);
        effectLayers_ = std::max(effectLayers_, std::max<std::size_t>(1, known != nullptr ? known->layerCount() : 1));
      }
    }
    svg_.beginGroup(GroupOptions{origin, 1, {}, {}});
    drawLayout(svg_, result, context_.layout.measurer);
    svg_.endGroup();
  }

  std::string finish() && {
    if (effectLayers_ > 0) svg_.style(symbolEffectStyle(effectLayers_));
    return std::move(svg_).finish();
  }

 private:
  const Context& context_;
  SvgWriter svg_;
  std::size_t effectLayers_ = 0;
};

// Content taller than its surface keeps its top and is cut off at the bottom.
Point centred(Size room, Size content) {
  return {(room.width - content.width) / 2, std::max(0.0, (room.height - content.height) / 2)};
}

// What the island's regions read as, for the link that stands for the whole island.
std::string spokenContent(const std::vector<const LayoutResult*>& results) {
  std::string spoken;
  for (const LayoutResult* result : results) {
    const std::string part = spokenContent(*result, 0, result->commands.size());
    if (part.empty()) continue;
    if (!spoken.empty()) spoken += ", ";
    spoken += part;
  }
  return spoken;
}

void drawIslandLink(SvgWriter& svg, const platform::DynamicIsland& island, const Rect& frame, std::string label) {
  if (!island.url()) return;
  // A tap anywhere on the island opens its address, buttons excepted; the keyboard reaches it first.
  svg.beginGroup(GroupOptions{{}, 1, {}, {{"url", island.url()->absoluteString()}}, {}});
  ShapeStyle hitArea = ShapeStyle::filled(Color{0, 0, 0, 0});
  hitArea.accessibility = {.role = "link", .label = std::move(label), .focusable = true};
  svg.rect(frame, hitArea);
  svg.endGroup();
}

}  // namespace

std::string renderLayoutSvg(const LayoutResult& result, double width, double height, const RenderOptions& options) {
  const Context context(options);
  Document document(context, width, height, {});
  document.draw(result, Point{});
  return std::move(document).finish();
}

std::string renderLockScreenSvg(const platform::View& view, const RenderOptions& options) {
  const Context context(options);
  const SurfaceGeometry& g = context.geometry;
  const LayoutResult result = layout(view, {g.activityWidth, g.activityMaxHeight}, context.layout);
  const double height = std::clamp(result.size.height, g.activityMinHeight, g.activityMaxHeight);
  const Size surface{g.activityWidth, height};

  Document document(context, surface.width, surface.height, rootData(context, surfaceName(SurfaceKind::lockScreen)));
  SvgWriter& svg = document.svg();
  const Rect frame{0, 0, surface.width, surface.height};
  const std::string clip = svg.clipRect(frame, lockScreenCornerRadius);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  Color tint = black;
  for (const SurfaceBackground& background : result.backgrounds) {
    if (background.kind == SurfaceBackground::Kind::activityTint) {
      tint = svgColor(background.color);
      break;
    }
  }
  svg.rect(frame, ShapeStyle::filled(tint));
  document.draw(result, centred(surface, result.size));
  svg.endGroup();
  return std::move(document).finish();
}

std::string renderExpandedIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options) {
  const Context context(options);
  const ExpandedIslandLayout regions = layOutExpandedIsland(island.expanded(), context.geometry, context.layout);
  const Rect frame{0, 0, context.geometry.activityWidth, regions.height};

  Document document(context, frame.width, frame.height, rootData(context, surfaceName(SurfaceKind::islandExpanded)));
  SvgWriter& svg = document.svg();
  const double radius = std::min(context.geometry.islandCornerRadius, frame.height / 2);
  const std::string clip = svg.clipRect(frame, radius);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  svg.roundedRect(frame, radius, ShapeStyle::filled(black));
  std::vector<const LayoutResult*> shown;
  for (const ExpandedIslandRegion& region : regions.regions) shown.push_back(&region.result);
  drawIslandLink(svg, island, frame, spokenContent(shown));
  for (const ExpandedIslandRegion& region : regions.regions) {
    const std::string regionClip = svg.clipRect(region.box);
    svg.beginGroup(GroupOptions{{}, 1, regionClip, {}});
    document.draw(region.result, region.origin);
    svg.endGroup();
  }
  svg.endGroup();
  if (island.keylineTint()) {
    ShapeStyle keyline;
    keyline.stroke = svgColor(*island.keylineTint());
    keyline.strokeWidth = 1;
    svg.roundedRect(Rect{0.5, 0.5, frame.width - 1, frame.height - 1}, radius - 0.5, keyline);
  }
  return std::move(document).finish();
}

std::string renderCompactIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options) {
  const Context context(options);
  const CompactIslandLayout compact =
      layOutCompactIsland(island.compactLeading(), island.compactTrailing(), context.geometry, context.layout);
  const Rect frame{0, 0, compact.size.width, compact.size.height};
  const double radius = frame.height / 2;

  Document document(context, frame.width, frame.height, rootData(context, surfaceName(SurfaceKind::islandCompact)));
  SvgWriter& svg = document.svg();
  svg.roundedRect(frame, radius, ShapeStyle::filled(black));
  drawIslandLink(svg, island, frame, spokenContent(std::vector{&compact.leading.result, &compact.trailing.result}));
  // Nothing is drawn past the pill's rounded ends, nor into its middle.
  const std::string pill = svg.clipRect(frame, radius);
  svg.beginGroup(GroupOptions{{}, 1, pill, {}});
  for (const CompactIslandArea* area : {&compact.leading, &compact.trailing}) {
    const std::string clip = svg.clipRect(area->drawable);
    svg.beginGroup(GroupOptions{{}, 1, clip, {}});
    document.draw(area->result, area->origin);
    svg.endGroup();
  }
  svg.endGroup();
  return std::move(document).finish();
}

std::string renderMinimalIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options) {
  const Context context(options);
  const SurfaceGeometry& g = context.geometry;
  const LayoutResult result = layout(island.minimal(), {g.minimalMaxWidth, g.minimalHeight}, context.layout);
  const Size surface{std::clamp(result.size.width, g.minimalMinWidth, g.minimalMaxWidth), g.minimalHeight};
  const Rect frame{0, 0, surface.width, surface.height};

  Document document(context, surface.width, surface.height, rootData(context, surfaceName(SurfaceKind::islandMinimal)));
  SvgWriter& svg = document.svg();
  const std::string clip = svg.clipRect(frame, surface.height / 2);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  svg.roundedRect(frame, surface.height / 2, ShapeStyle::filled(black));
  drawIslandLink(svg, island, frame, spokenContent(std::vector{&result}));
  // Too large for the pill, the view is cut off evenly all round.
  document.draw(result, Point{(surface.width - result.size.width) / 2, (surface.height - result.size.height) / 2});
  svg.endGroup();
  return std::move(document).finish();
}

std::string renderWidgetSvg(const platform::View& view, platform::WidgetFamily family, const RenderOptions& options) {
  const Context context(options);
  const Size size = context.geometry.widgetSize(family);
  const LayoutResult result = layout(view, {size.width, size.height}, context.layout);
  const Rect frame{0, 0, size.width, size.height};

  double radius = systemWidgetCornerRadius;
  if (family == platform::WidgetFamily::accessoryCircular) radius = size.width / 2;
  if (family == platform::WidgetFamily::accessoryRectangular) radius = rectangularWidgetCornerRadius;
  if (family == platform::WidgetFamily::accessoryInline) radius = 0;

  std::vector<DataAttribute> data = rootData(context, surfaceName(SurfaceKind::widget));
  data.push_back({"family", std::string(platform::name(family))});
  Document document(context, size.width, size.height, data);
  SvgWriter& svg = document.svg();
  const std::string clip = svg.clipRect(frame, radius);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  for (const SurfaceBackground& background : result.backgrounds) {
    if (background.kind == SurfaceBackground::Kind::activityTint) continue;
    svg.rect(frame, ShapeStyle::filled(svgColor(background.color)));
  }
  document.draw(result, centred(size, result.size));
  svg.endGroup();
  return std::move(document).finish();
}

std::string renderSurfaceSvg(const Surface& surface, const platform::View& view, const RenderOptions& options) {
  switch (surface.kind) {
    case SurfaceKind::lockScreen: return renderLockScreenSvg(view, options);
    case SurfaceKind::widget: return renderWidgetSvg(view, surface.family, options);
    case SurfaceKind::islandExpanded:
    case SurfaceKind::islandCompact:
    case SurfaceKind::islandMinimal: break;
  }
  const platform::DynamicIsland island(platform::DynamicIslandExpandedContent{platform::DynamicIslandExpandedRegion(
                                           platform::DynamicIslandExpandedRegionPosition::bottom, view)},
                                       view, platform::View(), view);
  if (surface.kind == SurfaceKind::islandExpanded) return renderExpandedIslandSvg(island, options);
  if (surface.kind == SurfaceKind::islandCompact) return renderCompactIslandSvg(island, options);
  return renderMinimalIslandSvg(island, options);
}

}  // namespace brindlex::host
