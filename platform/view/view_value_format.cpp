#include "platform/view/view_value_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/coder/json_writer.hpp"
#include "platform/core/text.hpp"

namespace platform::dump_format {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is ill formed.
std::size_t sequenceLength(std::string_view text) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string repairedUtf8(std::string_view text) {
  if (isValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  while (!text.empty()) {
    const std::size_t length = sequenceLength(text);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

void appendNumber(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "infinity" : "-infinity";
    return;
  }
  char digits[32];
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value));
    out.append(digits, static_cast<std::size_t>(result.ptr - digits));
    return;
  }
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

void appendQuoted(std::string& out, std::string_view text) {
  if (isValidUtf8(text)) {
    appendJsonString(out, text);
  } else {
    appendJsonString(out, repairedUtf8(text));
  }
}

namespace {

void appendComponent(std::string& out, double component) {
  const double scaled = component * 255.0;
  const double whole = std::round(scaled);
  appendNumber(out, std::fabs(scaled - whole) < 1e-9 ? whole : scaled);
}

}  // namespace

void appendColor(std::string& out, const Color& color) {
  if (!color.name.empty()) {
    out += color.name;
    out += ' ';
  }
  out += "sRGB(";
  appendComponent(out, color.red);
  out += ", ";
  appendComponent(out, color.green);
  out += ", ";
  appendComponent(out, color.blue);
  if (color.opacity != 1) {
    out += ", opacity: ";
    appendNumber(out, color.opacity);
  }
  out += ')';
}

void appendShapeStyle(std::string& out, const ShapeStyle& style) {
  if (const Color* color = style.color()) {
    appendColor(out, *color);
  } else {
    out += name(*style.hierarchical());
  }
}

void appendAlignment(std::string& out, Alignment alignment) {
  if (const auto alignmentName = name(alignment)) {
    out += *alignmentName;
    return;
  }
  out += '(';
  out += name(alignment.horizontal);
  out += ", ";
  out += name(alignment.vertical);
  out += ')';
}

void appendEdges(std::string& out, EdgeSet edges) {
  if (const auto edgesName = name(edges)) {
    out += *edgesName;
    return;
  }
  out += '[';
  bool first = true;
  for (const auto& [edge, edgeName] : Edge::singles) {
    if (!edges.contains(edge)) continue;
    if (!first) out += ", ";
    first = false;
    out += edgeName;
  }
  out += ']';
}

void appendFont(std::string& out, Font font) {
  out += name(font.style);
  if (font.monospacedDigits) out += ".monospacedDigit()";
}

}  // namespace platform::dump_format
