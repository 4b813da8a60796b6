#include "host/svg/svg_writer.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "host/geometry/rounded_number.hpp"
#include "host/svg/path_builder.hpp"
#include "host/svg/xml_escape.hpp"

namespace brindlex::host {

std::string_view rendererInlineStyles() noexcept { return "font-variant-numeric: tabular-nums"; }
namespace {

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

// Names come from our own code, but a stray character must still not break the markup.
void appendSafeName(std::string& out, std::string_view name) {
  for (const char c : name) out += isNameCharacter(c) ? c : '-';
}

std::string safeName(std::string_view name) {
  std::string safe(name);
  std::ranges::replace_if(
      safe, [](char c) { return !isNameCharacter(c); }, '-');
  return safe;
}

// An XML id starts with a letter.
std::string idPrefixOf(std::string_view prefix) {
  std::string safe = safeName(prefix);
  if (!safe.empty() && std::isalpha(static_cast<unsigned char>(safe.front()))) return safe;
  std::string lettered(1, 'c');
  lettered += safe;
  return lettered;
}

int channel(double component) {
  if (!std::isfinite(component)) return 0;
  return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
}

// A whole number in decimal, written in place.
template <class Integer>
void appendNumber(std::string& out, Integer value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

double unitInterval(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0; }

std::string_view anchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::start: return "start";
    case TextAnchor::middle: return "middle";
    case TextAnchor::end: return "end";
  }
  return "start";
}

std::string_view ruleName(FillRule rule) { return rule == FillRule::evenOdd ? "evenodd" : "nonzero"; }

// The glyph's own drawing: numbers and path commands, nothing from outside.
void appendSymbolLayers(std::string& out, std::span<const std::string> layers) {
  for (std::size_t layer = 0; layer < layers.size(); ++layer) {
    out += "<path d=\"";
    out += layers[layer];
    out += "\" data-layer=\"";
    appendNumber(out, layer);
    out += "\"/>";
  }
}

}  // namespace

std::string symbolLayersMarkup(std::span<const std::string> layers) {
  std::string markup;
  appendSymbolLayers(markup, layers);
  return markup;
}

SvgWriter::SvgWriter(double width, double height, std::string_view idPrefix, const std::vector<DataAttribute>& data,
                     const AccessibilityAttributes& accessibility)
    : idPrefix_(idPrefixOf(idPrefix)) {
  // Room for a whole Lock Screen document at once, rather than a doubling every few elements.
  out_.reserve(8 * 1024);
  width = std::isfinite(width) ? std::max(width, 0.0) : 0;
  height = std::isfinite(height) ? std::max(height, 0.0) : 0;
  openElement("svg");
  plainAttribute("xmlns", "http://www.w3.org/2000/svg");
  attribute("width", width);
  attribute("height", height);
  std::string viewBox = "0 0 ";
  appendRoundedNumber(viewBox, width);
  viewBox += ' ';
  appendRoundedNumber(viewBox, height);
  plainAttribute("viewBox", viewBox);
  accessibilityAttributes(accessibility);
  dataAttributes(data);
  out_ += '>';
}

void SvgWriter::openElement(std::string_view name) {
  out_ += '<';
  out_ += name;
}

void SvgWriter::attribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  appendEscaped(out_, value);
  out_ += '"';
}

void SvgWriter::plainAttribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  out_ += value;
  out_ += '"';
}

void SvgWriter::reference(std::string_view name, std::string_view id) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"url(#";
  appendSafeName(out_, id);
  out_ += ")\"";
}

void SvgWriter::attribute(std::string_view name, double value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  appendRoundedNumber(out_, value);
  out_ += '"';
}

void SvgWriter::colorAttributes(std::string_view paint, std::string_view opacity, const Color& color) {
  // Written in place: a colour is on nearly every element, and a string per channel showed.
  out_ += ' ';
  out_ += paint;
  out_ += "=\"rgb(";
  appendNumber(out_, channel(color.red));
  out_ += ',';
  appendNumber(out_, channel(color.green));
  out_ += ',';
  appendNumber(out_, channel(color.blue));
  out_ += ")\"";
  const double alpha = unitInterval(color.opacity);
  if (alpha < 1) attribute(opacity, alpha);
}

void SvgWriter::dataAttributes(const std::vector<DataAttribute>& data) {
  // Written in place: a name and prefix joined in a string of their own cost an allocation each.
  for (const DataAttribute& item : data) {
    out_ += " data-";
    appendSafeName(out_, item.name);
    out_ += "=\"";
    appendEscaped(out_, item.value);
    out_ += '"';
  }
}

void SvgWriter::accessibilityAttributes(const AccessibilityAttributes& accessibility) {
  if (!accessibility.language.empty()) attribute("lang", accessibility.language);
  if (!accessibility.role.empty()) attribute("role", accessibility.role);
  if (!accessibility.label.empty()) attribute("aria-label", accessibility.label);
  if (accessibility.hidden) plainAttribute("aria-hidden", "true");
  if (accessibility.focusable) plainAttribute("tabindex", "0");
}

void SvgWriter::shapeStyle(const ShapeStyle& style) {
  if (style.fill) {
    colorAttributes("fill", "fill-opacity", *style.fill);
  } else {
    plainAttribute("fill", "none");
  }
  if (style.stroke) {
    colorAttributes("stroke", "stroke-opacity", *style.stroke);
    attribute("stroke-width", style.strokeWidth);
  }
  accessibilityAttributes(style.accessibility);
  dataAttributes(style.data);
}

void SvgWriter::rect(const Rect& box, const ShapeStyle& style) { roundedRect(box, 0, style); }

void SvgWriter::roundedRect(const Rect& box, double cornerRadius, const ShapeStyle& style) {
  openElement("rect");
  attribute("x", box.x);
  attribute("y", box.y);
  attribute("width", std::max(box.width, 0.0));
  attribute("height", std::max(box.height, 0.0));
  if (cornerRadius > 0) attribute("rx", cornerRadius);
  shapeStyle(style);
  out_ += "/>";
}

void SvgWriter::circle(Point center, double radius, const ShapeStyle& style) {
  openElement("circle");
  attribute("cx", center.x);
  attribute("cy", center.y);
  attribute("r", std::max(radius, 0.0));
  shapeStyle(style);
  out_ += "/>";
}

void SvgWriter::path(std::string_view data, FillRule rule, const ShapeStyle& style) {
  openElement("path");
  attribute("d", data);
  if (rule == FillRule::evenOdd) plainAttribute("fill-rule", ruleName(rule));
  shapeStyle(style);
  out_ += "/>";
}

void SvgWriter::symbol(const SymbolPaths& symbol, Point origin, double pointSize, Color color,
                       const std::vector<DataAttribute>& data, const AccessibilityAttributes& accessibility) {
  openElement("g");
  // Numbers written in place, not into a string of their own first.
  out_ += " transform=\"translate(";
  appendRoundedNumber(out_, origin.x);
  out_ += ' ';
  appendRoundedNumber(out_, origin.y);
  out_ += ") scale(";
  appendRoundedNumber(out_, pointSize, 4);
  out_ += ")\"";
  plainAttribute("fill-rule", ruleName(symbol.fillRule));
  colorAttributes("fill", "fill-opacity", color);
  attribute("data-symbol", symbol.name);
  if (symbol.placeholder) plainAttribute("data-placeholder", "true");
  accessibilityAttributes(accessibility);
  dataAttributes(data);
  out_ += '>';
  // A known glyph's layers are the same bytes at every drawing: copied whole.
  if (symbol.layersMarkup.empty()) {
    appendSymbolLayers(out_, symbol.layers);
  } else {
    out_ += symbol.layersMarkup;
  }
  out_ += "</g>";
}

void SvgWriter::text(Point baseline, std::string_view text, const SvgTextStyle& style) {
  const SvgTextSpan whole{text};
  this->text(baseline, std::span(&whole, 1), style);
}

void SvgWriter::text(Point baseline, std::span<const SvgTextSpan> spans, const SvgTextStyle& style) {
  openElement("text");
  attribute("x", baseline.x);
  attribute("y", baseline.y);
  attribute("font-family", style.fontFamily);
  attribute("font-size", style.fontSize);
  out_ += " font-weight=\"";
  appendNumber(out_, cssWeight(style.weight));
  out_ += '"';
  colorAttributes("fill", "fill-opacity", style.fill);
  if (style.anchor != TextAnchor::start) plainAttribute("text-anchor", anchorName(style.anchor));
  if (style.direction != TextDirection::leftToRight) plainAttribute("direction", cssName(style.direction));
  if (style.monospacedDigits) plainAttribute("style", rendererInlineStyles());
  // Runs of spaces are part of the text; without this a viewer collapses them.
  plainAttribute("xml:space", "preserve");
  if (style.layoutWidth) attribute("data-width", *style.layoutWidth);
  accessibilityAttributes(style.accessibility);
  dataAttributes(style.data);
  out_ += '>';
  for (const SvgTextSpan& span : spans) {
    if (span.fontFamily.empty()) {
      appendEscaped(out_, span.text);
      continue;
    }
    openElement("tspan");
    attribute("font-family", span.fontFamily);
    out_ += '>';
    appendEscaped(out_, span.text);
    out_ += "</tspan>";
  }
  out_ += "</text>";
}

std::string SvgWriter::clipRect(const Rect& box, double cornerRadius) {
  std::string id = idPrefix_ + std::to_string(nextId_++);
  out_ += "<defs>";
  openElement("clipPath");
  plainAttribute("id", id);  // the prefix holds name characters only
  out_ += '>';
  roundedRect(box, cornerRadius, ShapeStyle::filled({}));
  out_ += "</clipPath></defs>";
  return id;
}

std::string SvgWriter::colorMatrixFilter(const ColorMatrix& matrix) {
  std::string id = idPrefix_ + std::to_string(nextId_++);
  out_ += "<defs>";
  openElement("filter");
  plainAttribute("id", id);  // the prefix holds name characters only
  plainAttribute("color-interpolation-filters", "sRGB");
  out_ += '>';
  openElement("feColorMatrix");
  plainAttribute("type", "matrix");
  std::string values;
  for (const double value : matrix) {
    if (!values.empty()) values += ' ';
    appendRoundedNumber(values, std::isfinite(value) ? value : 0);
  }
  plainAttribute("values", values);
  out_ += "/></filter></defs>";
  return id;
}

void SvgWriter::beginGroup(const GroupOptions& options) {
  openElement("g");
  const bool scaled = std::isfinite(options.scale) && options.scale > 0 && options.scale != 1;
  if (options.offset != Point{} || scaled) {
    std::string transform;
    if (options.offset != Point{}) {
      transform += "translate(";
      appendRoundedNumber(transform, options.offset.x);
      transform += ' ';
      appendRoundedNumber(transform, options.offset.y);
      transform += ')';
    }
    if (scaled) {
      if (!transform.empty()) transform += ' ';
      transform += "scale(";
      appendRoundedNumber(transform, options.scale);
      transform += ')';
    }
    plainAttribute("transform", transform);
  }
  const double opacity = unitInterval(options.opacity);
  if (opacity < 1) attribute("opacity", opacity);
  if (!options.clipPath.empty()) reference("clip-path", options.clipPath);
  if (!options.filter.empty()) reference("filter", options.filter);
  accessibilityAttributes(options.accessibility);
  dataAttributes(options.data);
  out_ += '>';
  ++openGroups_;
}

void SvgWriter::endGroup() {
  if (openGroups_ == 0) return;  // an unmatched end would close the document itself
  out_ += "</g>";
  --openGroups_;
}

void SvgWriter::style(std::string_view css) {
  // One memchr pass per character rather than find_first_of's pass over the set per byte.
  if (css.find('<') != std::string_view::npos || css.find('&') != std::string_view::npos) return;
  out_ += "<style>";
  out_ += css;
  out_ += "</style>";
}

std::string SvgWriter::finish() && {
  while (openGroups_ > 0) endGroup();
  out_ += "</svg>";
  return std::move(out_);
}

}  // namespace brindlex::host
