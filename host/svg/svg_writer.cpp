#include "host/svg/svg_writer.hpp"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "host/geometry/rounded_number.hpp"
#include "host/svg/path_builder.hpp"
#include "host/svg/xml_escape.hpp"

namespace brindlex::host {

std::string_view rendererInlineStyles() noexcept { return "font-variant-numeric: tabular-nums"; }
namespace {

constexpr bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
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
  // Half away from zero, as lround, without its call: the scaled value is never negative, and
  // taking off its whole part is exact.
  const double scaled = std::clamp(component, 0.0, 1.0) * 255;
  const int whole = static_cast<int>(scaled);
  return scaled - whole >= 0.5 ? whole + 1 : whole;
}

// The pieces of the document are put down at a cursor, into room made for a run of them at once:
// a copy of a known length each, where std::string's append is a call and a check of its own.
char* put(char* at, std::string_view text) noexcept {
  if (!text.empty()) std::memcpy(at, text.data(), text.size());  // an empty view may hold no pointer
  return at + text.size();
}
template <std::size_t N>
char* put(char* at, const char (&literal)[N]) noexcept {
  std::memcpy(at, literal, N - 1);
  return at + N - 1;
}
char* put(char* at, char c) noexcept {
  *at = c;
  return at + 1;
}

// Room for a whole number's digits.
constexpr std::size_t maxWholeLength = 24;

template <class Integer>
char* putWhole(char* at, Integer value) noexcept {
  return std::to_chars(at, at + maxWholeLength, value).ptr;
}

// Each byte as a name holds it: itself when it is a name character, else '-'. Names are written
// on every data attribute; a look-up a byte costs less than the tests.
constexpr std::array<char, 256> nameBytes = [] {
  std::array<char, 256> bytes{};
  for (std::size_t c = 0; c < bytes.size(); ++c) {
    bytes[c] = isNameCharacter(static_cast<char>(c)) ? static_cast<char>(c) : '-';
  }
  return bytes;
}();

char* putSafeName(char* at, std::string_view name) noexcept {
  for (const char c : name) *at++ = nameBytes[static_cast<unsigned char>(c)];
  return at;
}

// What `name="` and `"` around a value add.
constexpr std::size_t attributeFrame(std::string_view name) noexcept { return name.size() + 4; }

// Each channel's decimal digits, and in the last byte how many: a colour is on nearly every
// element, and three table copies cost less than three conversions.
constexpr std::array<std::array<char, 4>, 256> channelDigits = [] {
  std::array<std::array<char, 4>, 256> digits{};
  for (std::size_t value = 0; value < digits.size(); ++value) {
    std::array<char, 4>& text = digits[value];
    const std::size_t length = value >= 100 ? 3 : value >= 10 ? 2 : 1;
    for (std::size_t i = 0, rest = value; i < length; ++i, rest /= 10)
      text[length - 1 - i] = static_cast<char>('0' + rest % 10);
    text[3] = static_cast<char>(length);
  }
  return digits;
}();

char* putChannel(char* at, double component) noexcept {
  const std::array<char, 4>& text = channelDigits[static_cast<std::size_t>(channel(component))];
  std::memcpy(at, text.data(), 4);  // the whole entry, of which the digits are kept
  return at + text[3];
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
    out += std::to_string(layer);
    out += "\"/>";
  }
}

}  // namespace

std::string symbolLayersMarkup(std::span<const std::string> layers) {
  std::string markup;
  appendSymbolLayers(markup, layers);
  return markup;
}

SvgWriter::SvgWriter(double width, double height, std::string_view idPrefix, std::span<const DataAttribute> data,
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
  write(32 + 2 * maxRoundedNumberLength, [&](char* at) {
    at = put(at, " viewBox=\"0 0 ");
    at = writeRoundedNumber(at, width);
    at = put(at, ' ');
    at = writeRoundedNumber(at, height);
    return put(at, '"');
  });
  accessibilityAttributes(accessibility);
  dataAttributes(data);
  out_ += '>';
}

template <class Write>
void SvgWriter::write(std::size_t most, Write pieces) {
  const std::size_t size = out_.size();
  out_.resize_and_overwrite(size + most, [&](char* data, std::size_t) {
    const char* end = pieces(data + size);
    assert(end <= data + size + most);  // a run's bound too small would write past its room
    return static_cast<std::size_t>(end - data);
  });
}

void SvgWriter::openElement(std::string_view name) {
  write(1 + name.size(), [&](char* at) { return put(put(at, '<'), name); });
}

void SvgWriter::attribute(std::string_view name, std::string_view value) {
  write(attributeFrame(name) + maxEscapedLength(value.size()), [&](char* at) {
    at = put(put(at, ' '), name);
    at = writeEscaped(put(at, "=\""), value);
    return put(at, '"');
  });
}

void SvgWriter::plainAttribute(std::string_view name, std::string_view value) {
  write(attributeFrame(name) + value.size(), [&](char* at) {
    at = put(put(at, ' '), name);
    at = put(put(at, "=\""), value);
    return put(at, '"');
  });
}

void SvgWriter::reference(std::string_view name, std::string_view id) {
  // Ids come from our own code, but a stray character must still not break the markup.
  write(attributeFrame(name) + 6 + id.size(), [&](char* at) {
    at = put(put(at, ' '), name);
    at = putSafeName(put(at, "=\"url(#"), id);
    return put(at, ")\"");
  });
}

void SvgWriter::attribute(std::string_view name, double value) {
  write(attributeFrame(name) + maxRoundedNumberLength, [&](char* at) {
    at = put(put(at, ' '), name);
    at = writeRoundedNumber(put(at, "=\""), value);
    return put(at, '"');
  });
}

void SvgWriter::colorAttributes(std::string_view paint, std::string_view opacity, const Color& color) {
  const double alpha = unitInterval(color.opacity);
  // A colour is on nearly every element: written in one run, its opacity with it.
  write(attributeFrame(paint) + 24 + attributeFrame(opacity) + maxRoundedNumberLength, [&](char* at) {
    at = put(put(at, ' '), paint);
    at = putChannel(put(at, "=\"rgb("), color.red);
    at = putChannel(put(at, ','), color.green);
    at = putChannel(put(at, ','), color.blue);
    at = put(at, ")\"");
    if (alpha < 1) {
      at = put(put(at, ' '), opacity);
      at = put(writeRoundedNumber(put(at, "=\""), alpha), '"');
    }
    return at;
  });
}

void SvgWriter::dataAttributes(std::span<const DataAttribute> data) {
  for (const DataAttribute& item : data) {
    write(10 + item.name.size() + maxEscapedLength(item.value.size()), [&](char* at) {
      at = putSafeName(put(at, " data-"), item.name);
      at = writeEscaped(put(at, "=\""), item.value);
      return put(at, '"');
    });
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
  // The element and its geometry in one run.
  write(48 + 5 * maxRoundedNumberLength, [&](char* at) {
    at = writeRoundedNumber(put(at, "<rect x=\""), box.x);
    at = writeRoundedNumber(put(at, "\" y=\""), box.y);
    at = writeRoundedNumber(put(at, "\" width=\""), std::max(box.width, 0.0));
    at = writeRoundedNumber(put(at, "\" height=\""), std::max(box.height, 0.0));
    if (cornerRadius > 0) at = writeRoundedNumber(put(at, "\" rx=\""), cornerRadius);
    return put(at, '"');
  });
  shapeStyle(style);
  out_ += "/>";
}

void SvgWriter::circle(Point center, double radius, const ShapeStyle& style) {
  write(32 + 3 * maxRoundedNumberLength, [&](char* at) {
    at = writeRoundedNumber(put(at, "<circle cx=\""), center.x);
    at = writeRoundedNumber(put(at, "\" cy=\""), center.y);
    at = writeRoundedNumber(put(at, "\" r=\""), std::max(radius, 0.0));
    return put(at, '"');
  });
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
                       std::span<const DataAttribute> data, const AccessibilityAttributes& accessibility) {
  write(64 + 3 * maxRoundedNumberLength, [&](char* at) {
    at = writeRoundedNumber(put(at, "<g transform=\"translate("), origin.x);
    at = writeRoundedNumber(put(at, ' '), origin.y);
    at = writeRoundedNumber(put(at, ") scale("), pointSize, 4);
    at = put(at, ")\" fill-rule=\"");
    return put(put(at, ruleName(symbol.fillRule)), '"');
  });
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
  // Its position, font and colour in one run.
  const std::size_t start = out_.size();
  write(64 + 3 * maxRoundedNumberLength + maxEscapedLength(style.fontFamily.size()) + maxWholeLength, [&](char* at) {
    // The document so far ends where this run begins.
    char* const document = at - start;
    at = writeRoundedNumber(put(at, "<text x=\""), baseline.x);
    at = writeRoundedNumber(put(at, "\" y=\""), baseline.y);
    at = put(at, "\" font-family=\"");
    // Most texts name the same family list: where the document holds it as it stands, it is
    // copied rather than escaped again.
    const std::string_view family = style.fontFamily;
    const bool known = !family.empty() && family.size() == familySize_ &&
                       std::memcmp(document + familyAt_, family.data(), family.size()) == 0;
    if (known) {
      at = put(at, family);
    } else {
      char* const written = at;
      at = writeEscaped(at, family);
      if (!family.empty() && static_cast<std::size_t>(at - written) == family.size() &&
          std::memcmp(written, family.data(), family.size()) == 0) {
        familyAt_ = static_cast<std::size_t>(written - document);
        familySize_ = family.size();
      }
    }
    at = writeRoundedNumber(put(at, "\" font-size=\""), style.fontSize);
    at = putWhole(put(at, "\" font-weight=\""), cssWeight(style.weight));
    return put(at, '"');
  });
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
      write(maxEscapedLength(span.text.size()), [&](char* at) { return writeEscaped(at, span.text); });
      continue;
    }
    write(32 + maxEscapedLength(span.fontFamily.size()) + maxEscapedLength(span.text.size()), [&](char* at) {
      at = writeEscaped(put(at, "<tspan font-family=\""), span.fontFamily);
      at = writeEscaped(put(at, "\">"), span.text);
      return put(at, "</tspan>");
    });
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
  const bool scaled = std::isfinite(options.scale) && options.scale > 0 && options.scale != 1;
  const bool moved = options.offset != Point{};
  write(48 + 3 * maxRoundedNumberLength, [&](char* at) {
    at = put(at, "<g");
    if (!moved && !scaled) return at;
    at = put(at, " transform=\"");
    if (moved) {
      at = writeRoundedNumber(put(at, "translate("), options.offset.x);
      at = put(writeRoundedNumber(put(at, ' '), options.offset.y), ')');
    }
    if (scaled) {
      if (moved) at = put(at, ' ');
      at = put(writeRoundedNumber(put(at, "scale("), options.scale), ')');
    }
    return put(at, '"');
  });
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
