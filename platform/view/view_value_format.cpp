/*
 * Writes the values of a view tree as text, each function appending to a string the caller passes
 * in, so that several values can share one line. A shape style holding a colour goes on to the
 * colour form, whose components and opacity end in the shortest number form. Alignments and edge
 * sets are first looked up as a whole, and spelled out part by part only when they have no name.
 * Quoted text is repaired if its UTF-8 is ill formed, then escaped as JSON, then searched for the
 * control characters JSON lets through.
 */
#include "platform/view/view_value_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/coder/json_writer.hpp"
#include "platform/core/control_characters.hpp"
#include "platform/core/text.hpp"
#include "platform/core/utf8.hpp"

namespace platform::dump_format {

std::string repairedUtf8(std::string_view text) {
  std::size_t offset = firstIllFormedUtf8(text);
  if (offset == text.size()) return std::string(text);
  std::string out(text.substr(0, offset));
  // U+FFFD takes three bytes in UTF-8, so each replaced byte adds two; the 8 spare bytes cover
  // four replacements before the string may have to grow.
  out.reserve(text.size() + 8);
  while (offset < text.size()) {
    const DecodedCodePoint decoded = decodeUtf8(text, offset);
    if (decoded.wellFormed) {
      out.append(text.substr(offset, decoded.length));
      offset += decoded.length;
    } else {
      // One U+FFFD for each byte of an ill-formed sequence.
      appendUtf8(out, replacementCharacter);
      // Moving on by a single byte keeps a good character that follows a bad one: the bytes C3 41
      // become U+FFFD and "A".
      ++offset;
    }
  }
  return out;
}

void appendShortestNumber(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  // std::to_chars would write "inf", so the infinities are spelled out before it is reached.
  if (std::isinf(value)) {
    out += value > 0 ? "infinity" : "-infinity";
    return;
  }
  char digits[32];
  // The bound keeps the cast within std::int64_t, outside which it would be undefined. 12.0 gives
  // "12", and negative zero gives "0".
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value));
    out.append(digits, static_cast<std::size_t>(result.ptr - digits));
    return;
  }
  // Without a format or precision, std::to_chars picks the shortest digits that read back as the
  // same double. Whole numbers from 1e15 up come here too, and 1e15 itself gives "1e+15". The
  // longest result is 24 characters, so the buffer is large enough.
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

void appendQuoted(std::string& out, std::string_view text) {
  // Kept apart from `out` so that the second pass sees this text alone, not what the caller had
  // already written.
  std::string quoted;
  if (isValidUtf8(text)) {
    appendJsonString(quoted, text);
  } else {
    appendJsonString(quoted, repairedUtf8(text));
  }
  // JSON leaves DEL, C1 controls and bidi overrides as they are; a dump shown on a terminal must
  // not let them drive it or reorder its lines.
  for (std::size_t i = 0; i < quoted.size();) {
    const auto control = controlCharacterAt(quoted, i);
    if (!control) {
      out += quoted[i++];
      continue;
    }
    appendUnicodeEscape(out, control->codePoint);
    // The length is in bytes: U+0085 takes two, and both give way to the one escape.
    i += control->length;
  }
}

namespace {

void appendComponent(std::string& out, double component) {
  const double scaled = component * 255.0;
  const double whole = std::round(scaled);
  // Multiplying by 255 can miss a whole number by a rounding error, so anything within 1e-9 is
  // shown whole. A component of 0.5 is 127.5 and stays so; infinity and NaN fail the comparison
  // and pass through as they are.
  appendShortestNumber(out, std::fabs(scaled - whole) < 1e-9 ? whole : scaled);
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
    appendShortestNumber(out, color.opacity);
  }
  out += ')';
}

void appendShapeStyle(std::string& out, const ShapeStyle& style) {
  if (const Color* color = style.color()) {
    appendColor(out, *color);
  } else {
    // Dereferenced without a check: a style that has no colour must have a hierarchical style.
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
  // The order of the names follows `Edge::singles`, so equal sets always read the same.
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
