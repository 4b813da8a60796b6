#include "host/symbols/symbol_glyph.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "host/svg/path_builder.hpp"

namespace brindlex::host {
namespace {

// Unit-box coordinates: four places keep curves smooth at any size a widget uses.
constexpr int unitDecimals = 4;

PathBuilder unitPath() { return PathBuilder(unitDecimals); }

// A known symbol's shape: its fill rule and its layers' paths.
struct Shape {
  FillRule fillRule;
  std::vector<std::string> layers;
};

// Seven rounded bars of varying height, centred on the middle line.
Shape waveform() {
  constexpr double aspect = symbolAspect("waveform");
  constexpr std::array heights{0.3, 0.6, 0.9, 0.55, 0.8, 0.45, 0.25};
  constexpr double barWidth = 0.1;
  constexpr double gap = (aspect - barWidth * heights.size()) / (heights.size() - 1);
  std::vector<std::string> layers;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const double x = static_cast<double>(i) * (barWidth + gap);
    const double top = (1 - heights[i]) / 2;
    layers.push_back(unitPath().roundedRect(x, top, barWidth, heights[i], barWidth / 2).data());
  }
  return Shape{FillRule::nonZero, std::move(layers)};
}

// A disc with two bars cut out.
Shape pauseCircleFill() {
  auto path = unitPath();
  path.circle(0.5, 0.5, 0.5);
  path.roundedRect(0.35, 0.3, 0.1, 0.4, 0.03).roundedRect(0.55, 0.3, 0.1, 0.4, 0.03);
  return Shape{FillRule::evenOdd, {std::move(path).data()}};
}

// Two arcs chasing each other round a circle, each ending in an arrowhead.
Shape arrowTriangleCirclepath() {
  constexpr double aspect = symbolAspect("arrow.triangle.2.circlepath");
  constexpr double cx = aspect / 2;
  constexpr double cy = 0.5;
  constexpr double outer = 0.4;
  constexpr double inner = 0.31;
  constexpr double middle = (outer + inner) / 2;
  constexpr double headHalfWidth = 0.12;
  constexpr double headLength = 0.16;
  auto path = unitPath();
  auto arrow = [&](double startDegrees, double endDegrees) {
    path.arcBand(cx, cy, outer, inner, startDegrees, endDegrees);
    const double angle = endDegrees * std::numbers::pi / 180;
    const double radialX = std::cos(angle);
    const double radialY = std::sin(angle);
    // The clockwise tangent at the arc's end is the radial direction turned a quarter.
    const double tangentX = -radialY;
    const double tangentY = radialX;
    const double baseX = cx + middle * radialX;
    const double baseY = cy + middle * radialY;
    path.polygon({baseX + headHalfWidth * radialX, baseY + headHalfWidth * radialY, baseX + headLength * tangentX,
                  baseY + headLength * tangentY, baseX - headHalfWidth * radialX, baseY - headHalfWidth * radialY});
  };
  arrow(200, 335);
  arrow(20, 155);
  return Shape{FillRule::nonZero, {std::move(path).data()}};
}

// A disc with a tick cut out.
Shape checkmarkCircleFill() {
  auto path = unitPath();
  path.circle(0.5, 0.5, 0.5);
  path.polygon({0.27, 0.5, 0.33, 0.44, 0.44, 0.55, 0.67, 0.32, 0.73, 0.38, 0.44, 0.67});
  return Shape{FillRule::evenOdd, {std::move(path).data()}};
}

Shape pauseFill() {
  auto path = unitPath();
  path.roundedRect(0.12, 0.1, 0.2, 0.8, 0.05).roundedRect(0.48, 0.1, 0.2, 0.8, 0.05);
  return Shape{FillRule::nonZero, {std::move(path).data()}};
}

Shape recordFill() { return Shape{FillRule::nonZero, {unitPath().circle(0.5, 0.5, 0.45).data()}}; }

Shape stopFill() { return Shape{FillRule::nonZero, {unitPath().roundedRect(0.1, 0.1, 0.8, 0.8, 0.12).data()}}; }

// A capsule in a U-shaped holder on a stem and foot.
Shape micFill() {
  auto path = unitPath();
  path.roundedRect(0.2, 0.04, 0.3, 0.58, 0.15);
  path.arcBand(0.35, 0.44, 0.29, 0.225, 0, 180);
  path.rect(0.3175, 0.725, 0.065, 0.145);
  path.roundedRect(0.17, 0.87, 0.36, 0.07, 0.035);
  return Shape{FillRule::nonZero, {std::move(path).data()}};
}

// A dashed square round a question mark: visibly "a symbol the host has no drawing for".
SymbolGlyph placeholder(std::string_view name) {
  constexpr double edge = 0.05;
  constexpr double thickness = 0.05;
  constexpr int dashes = 5;
  constexpr double dash = 0.12;
  constexpr double pitch = (1 - 2 * edge - dash) / (dashes - 1);
  auto path = unitPath();
  for (int i = 0; i < dashes; ++i) {
    const double along = edge + i * pitch;
    path.rect(along, edge, dash, thickness);                  // top
    path.rect(along, 1 - edge - thickness, dash, thickness);  // bottom
    path.rect(edge, along, thickness, dash);                  // left
    path.rect(1 - edge - thickness, along, thickness, dash);  // right
  }
  path.arcBand(0.5, 0.38, 0.17, 0.1, 180, 450);
  path.rect(0.465, 0.52, 0.07, 0.12);
  path.circle(0.5, 0.75, 0.045);
  std::vector<std::string> layers{std::move(path).data()};
  std::string markup = symbolLayersMarkup(layers);
  return {std::string(name), false, placeholderAspect, FillRule::nonZero, std::move(layers), std::move(markup)};
}

// Each known symbol's drawing, made when asked for: a process draws a few of them, and the
// drawings it keeps (knownSymbol) are made once each.
struct GlyphBuilder {
  std::string_view name;
  Shape (*build)();
};
constexpr std::array glyphBuilders{
    GlyphBuilder{"waveform", waveform},
    GlyphBuilder{"pause.circle.fill", pauseCircleFill},
    GlyphBuilder{"arrow.triangle.2.circlepath", arrowTriangleCirclepath},
    GlyphBuilder{"checkmark.circle.fill", checkmarkCircleFill},
    GlyphBuilder{"pause.fill", pauseFill},
    GlyphBuilder{"record.fill", recordFill},
    GlyphBuilder{"stop.fill", stopFill},
    GlyphBuilder{"mic.fill", micFill},
};

}  // namespace

std::string SymbolGlyph::path() const {
  std::string joined;
  for (const std::string& layer : layers) {
    if (!joined.empty()) joined += ' ';
    joined += layer;
  }
  return joined;
}

SymbolGlyph symbolGlyph(std::string_view name) {
  const auto found = std::ranges::find(glyphBuilders, name, &GlyphBuilder::name);
  if (found == glyphBuilders.end()) return placeholder(name);
  Shape shape = found->build();
  std::string markup = symbolLayersMarkup(shape.layers);
  return {std::string(name), true, symbolAspect(name), shape.fillRule, std::move(shape.layers), std::move(markup)};
}

}  // namespace brindlex::host
