/*
 * Derives text sizes from the code point count and point size alone, reading no font, so equal
 * counts at one size measure alike.
 */
#include "host/text/fixed_advance_measurer.hpp"

#include <cstddef>

#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

// Steps by decoded length, so a two-byte "é" counts once.
std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += platform::decodeUtf8(text, offset).length) {
    ++count;
  }
  return count;
}

}  // namespace

TextMetrics FixedAdvanceMeasurer::measure(std::string_view text, const TextFont& font) const {
  const double size = font.pointSize;
  // With 0.5 em, four code points at 17 points are 4 × 0.5 × 17 = 34 wide.
  return {
      .width = static_cast<double>(codePointCount(text)) * advanceEm_ * size,
      .ascent = ascentEm * size,
      .descent = descentEm * size,
      .lineHeight = lineHeightEm * size,
      .inkAscent = ascentEm * size,
      .inkDescent = descentEm * size,
  };
}

std::vector<FontRun> FixedAdvanceMeasurer::fontRuns(std::string_view text, const TextFont& font) const {
  if (text.empty()) return {};
  // One run covers the whole text: its extent is in bytes, its width comes from code points.
  return {FontRun{0, text.size(), fontFamily(font), "", measure(text, font).width}};
}

std::string_view FixedAdvanceMeasurer::fontFamily(const TextFont&) const { return "monospace"; }

}  // namespace brindlex::host
