/*
 * Provides what the surface renderers share: the root data and document of a surface, its links,
 * and the layout and drawing of Lock Screen, minimal and widget presentations. Laying out comes
 * apart from drawing, so a caller can size its document from the result before anything is
 * written. A SurfaceDocument gives each drawn layout a group of its own and remembers across draws
 * how many layers its animated symbols need and the shallowest depth at which a tree was cut.
 * Finishing writes the effect styles and reports that depth, so it has to follow the last draw.
 */
#include "host/render/surface_document.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "host/layout/layout.hpp"
#include "host/render/accessibility_text.hpp"
#include "host/render/layout_drawing.hpp"
#include "host/symbols/symbol_glyph.hpp"
#include "host/symbols/symbol_table.hpp"
#include "host/web/symbol_effect_style.hpp"

namespace brindlex::host {
namespace {

// The effect style sheet is the same text for every document whose symbols have as many layers:
// made once for the counts the host's symbols have, not each time a document is drawn.
std::span<const std::string> commonEffectStyles() {
  // Made on first use, and once even if several threads get here together, as C++ guarantees for
  // such a static. The index is the number of layers: 1 to 8 are filled, and 0 stays empty because
  // finish skips documents without effects.
  static const std::array<std::string, 9> made = [] {
    std::array<std::string, 9> styles;
    for (std::size_t layers = 1; layers < styles.size(); ++layers) styles[layers] = symbolEffectStyle(layers);
    return styles;
  }();
  return made;
}

const Color black{0, 0, 0, 1};

// Corner radii the platform publishes no figure for: our own choices.
constexpr double systemWidgetCornerRadius = 22;
constexpr double rectangularWidgetCornerRadius = 12;

// A surface is a group of the elements it shows, in the language of its texts.
AccessibilityAttributes rootAccessibility(std::string_view language) { return {.role = "group", .language = language}; }

}  // namespace

SurfaceRootData surfaceRootData(const SurfaceContext& context, std::string_view surface) {
  SurfaceRootData data;
  data.add({"surface", surface});
  data.add({"device", context.options.device == Device::width430 ? "430" : "393"});
  return data;
}

// The writer's root attributes take a view of language_, so that member has to be initialised
// first; C++ follows the order of declaration in the class, not of this list.
SurfaceDocument::SurfaceDocument(const SurfaceContext& context, double width, double height,
                                 std::span<const DataAttribute> data)
    : context_(context),
      language_(languageTag(context.layout.locale.identifier)),
      svg_(width, height, context.options.idPrefix, data, rootAccessibility(language_)),
      width_(width),
      height_(height) {}

void SurfaceDocument::draw(const LayoutResult& result, Point origin, const LayoutSpeech& speech) {
  for (const DrawCommand& command : result.commands) {
    if (const auto* symbol = std::get_if<SymbolDraw>(&command); symbol != nullptr && symbol->effect) {
      const SymbolGlyph* known = knownSymbol(symbol->name);
      // Keeps the largest count of all draws, since one style sheet serves the document: symbols
      // of 3 and 2 layers give 3. An unknown symbol counts as one layer.
      effectLayers_ = std::max(effectLayers_, std::max<std::size_t>(1, known != nullptr ? known->layerCount() : 1));
    }
  }
  // A tree laid out only down to layout's depth says so, for the audit and the tools to tell.
  DataAttributeList<1> data;
  // Declared outside the condition so that the text is still there when the group is begun with
  // the attribute.
  std::string depth;
  if (result.tooDeep) {
    depth = std::to_string(result.tooDeep->viewDepth);
    data.add({"too-deep", depth});
    // The smallest depth wins over several draws: after 70 and then 64, 64 is reported.
    if (!tooDeep_ || result.tooDeep->viewDepth < tooDeep_->viewDepth) tooDeep_ = result.tooDeep;
  }
  svg_.beginGroup(GroupOptions{origin, 1, {}, data});
  LayoutSpeech within = speech;
  // The document's bounds as seen from the result: drawn at (16, 20), it shows from (-16, -20). A
  // part already given by the caller is kept.
  if (!within.shown) within.shown = Rect{-origin.x, -origin.y, width_, height_};
  drawLayout(svg_, result, within);
  svg_.endGroup();
}

// Consumes the document, so it is called on a moved one and nothing may be drawn afterwards.
DrawnSvg SurfaceDocument::finish() && {
  if (effectLayers_ > 0) {
    const std::span<const std::string> made = commonEffectStyles();
    if (effectLayers_ < made.size()) {
      svg_.style(made[effectLayers_]);
    } else {
      svg_.style(symbolEffectStyle(effectLayers_));
    }
  }
  return {std::move(svg_).finish(), tooDeep_};
}

// Content too wide sticks out equally on both sides, but content too high keeps its top: 100 in a
// room of 84 starts at 0, not at -8.
Point centredIn(Size room, Size content) {
  return {(room.width - content.width) / 2, std::max(0.0, (room.height - content.height) / 2)};
}

// Empty parts are skipped before the comma is added, so "A", nothing and "B" read "A, B".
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

// Looks for the timer's subject in the neighbours of results[index], not in that result itself:
// first in those after it, each from its start, then in those before it, nearest first and each
// from its end. With three results and index 1, that is 2 and then 0. If no text is found the
// subject stays empty.
LayoutSpeech speechUnderLink(const std::optional<platform::URL>& url, const std::vector<const LayoutResult*>& results,
                             std::size_t index) {
  LayoutSpeech speech{.readByLink = url.has_value()};
  const auto firstText = [](const LayoutResult& result, bool last) -> std::string_view {
    for (std::size_t n = 0; n < result.commands.size(); ++n) {
      const std::size_t i = last ? result.commands.size() - 1 - n : n;
      const auto* text = std::get_if<TextDraw>(&result.commands[i]);
      if (text == nullptr) continue;
      if (const std::string_view spoken = spokenTextView(*text); !spoken.empty()) return spoken;
    }
    return {};
  };
  for (std::size_t i = index + 1; i < results.size() && speech.timerSubject.empty(); ++i) {
    speech.timerSubject = firstText(*results[i], false);
  }
  // The test comes before the decrement, so the unsigned index stops after 0 and an index of 0
  // runs no round.
  for (std::size_t i = index; i-- > 0 && speech.timerSubject.empty();)
    speech.timerSubject = firstText(*results[i], true);
  return speech;
}

// Returns whether a group was opened, and the caller ends it only then. The transparent rectangle
// is drawn first, so it lies under the content that follows.
bool beginSurfaceLink(SvgWriter& svg, const std::optional<platform::URL>& url, const Rect& frame,
                      std::string_view label) {
  if (!url) return false;
  const DataAttribute address{"url", url->absoluteString()};
  svg.beginGroup(GroupOptions{{}, 1, {}, std::span(&address, 1), {}});
  ShapeStyle hitArea = ShapeStyle::filled(Color{0, 0, 0, 0});
  hitArea.accessibility = {.role = "link", .label = label, .focusable = true};
  svg.rect(frame, hitArea);
  return true;
}

void drawSurfaceLink(SvgWriter& svg, const std::optional<platform::URL>& url, const Rect& frame,
                     std::string_view label) {
  if (beginSurfaceLink(svg, url, frame, label)) svg.endGroup();
}

LockScreenLayout layOutLockScreen(const platform::View& view, const SurfaceContext& context) {
  const SurfaceGeometry& g = context.geometry;
  LayoutResult result = layout(view, {g.activityWidth, g.activityMaxHeight}, context.layout);
  const double height = std::clamp(result.size.height, g.activityMinHeight, g.activityMaxHeight);
  Color tint = black;
  // The first activity tint wins; without one the card stays black.
  for (const SurfaceBackground& background : result.backgrounds) {
    if (background.kind == SurfaceBackground::Kind::activityTint) {
      tint = svgColor(background.color);
      break;
    }
  }
  return {std::move(result), {g.activityWidth, height}, tint};
}

void drawLockScreen(SurfaceDocument& document, const LockScreenLayout& lockScreen, Point origin, double cornerRadius) {
  SvgWriter& svg = document.svg();
  const Rect frame{origin.x, origin.y, lockScreen.surface.width, lockScreen.surface.height};
  const std::string clip = svg.clipRect(frame, cornerRadius);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  svg.rect(frame, ShapeStyle::filled(lockScreen.tint));
  const Point centred = centredIn(lockScreen.surface, lockScreen.result.size);
  document.draw(lockScreen.result, {origin.x + centred.x, origin.y + centred.y});
  svg.endGroup();
}

MinimalLayout layOutMinimal(const platform::View& view, const SurfaceContext& context) {
  const SurfaceGeometry& g = context.geometry;
  LayoutResult result = layout(view, {g.minimalMaxWidth, g.minimalHeight}, context.layout);
  const Size surface{std::clamp(result.size.width, g.minimalMinWidth, g.minimalMaxWidth), g.minimalHeight};
  return {std::move(result), surface};
}

// Centred without the floor that centredIn has: content higher than the frame sticks out equally
// above and below.
void drawMinimalContent(SurfaceDocument& document, const MinimalLayout& minimal, const Rect& frame,
                        const std::optional<platform::URL>& url) {
  const Size size = minimal.result.size;
  document.draw(minimal.result,
                Point{frame.x + (frame.width - size.width) / 2, frame.y + (frame.height - size.height) / 2},
                LayoutSpeech{.readByLink = url.has_value()});
}

WidgetLayout layOutWidget(const platform::View& view, platform::WidgetFamily family, const SurfaceContext& context) {
  const Size size = context.geometry.widgetSize(family);
  double radius = systemWidgetCornerRadius;
  if (family == platform::WidgetFamily::accessoryCircular) radius = size.width / 2;
  if (family == platform::WidgetFamily::accessoryRectangular) radius = rectangularWidgetCornerRadius;
  if (family == platform::WidgetFamily::accessoryInline) radius = 0;
  return {layout(view, {size.width, size.height}, context.layout), size, radius};
}

void drawWidget(SurfaceDocument& document, const WidgetLayout& widget, Point origin) {
  SvgWriter& svg = document.svg();
  const Rect frame{origin.x, origin.y, widget.size.width, widget.size.height};
  const std::string clip = svg.clipRect(frame, widget.cornerRadius);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  for (const SurfaceBackground& background : widget.result.backgrounds) {
    // An activity tint belongs to the Lock Screen card; the other backgrounds are painted in
    // order, later ones over earlier ones.
    if (background.kind == SurfaceBackground::Kind::activityTint) continue;
    svg.rect(frame, ShapeStyle::filled(svgColor(background.color)));
  }
  const Point centred = centredIn(widget.size, widget.result.size);
  document.draw(widget.result, {origin.x + centred.x, origin.y + centred.y});
  svg.endGroup();
}

}  // namespace brindlex::host
