/*
 * Settles a paragraph's direction in one pass over its code points, stopping at the first that
 * decides it, and names directions for CSS. ASCII is judged by plain comparisons; other code
 * points are looked up in ICU by bidi class. A count of open isolates keeps the letters inside
 * them from deciding.
 */
#include "host/text/text_direction.hpp"

#include <unicode/uchar.h>

#include <cstddef>

#include "platform/core/utf8.hpp"

namespace brindlex::host {

TextDirection paragraphDirection(std::string_view text) noexcept {
  int isolates = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const platform::DecodedCodePoint decoded = platform::decodeUtf8(text, offset);
    offset += decoded.length;
    if (decoded.value < 0x80) {
      const auto c = static_cast<char>(decoded.value);
      // ASCII's only strong characters are its letters: in "12 abc" the digits and the space are
      // passed over and the "a" decides.
      if (isolates == 0 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return TextDirection::leftToRight;
      if (c == '\n' || c == '\r' || (c >= 0x1C && c <= 0x1E)) return TextDirection::leftToRight;  // the paragraph ends
      continue;
    }
    switch (u_charDirection(static_cast<UChar32>(decoded.value))) {
      case U_LEFT_TO_RIGHT:
        if (isolates == 0) return TextDirection::leftToRight;
        break;
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC:
        if (isolates == 0) return TextDirection::rightToLeft;
        break;
      case U_LEFT_TO_RIGHT_ISOLATE:
      case U_RIGHT_TO_LEFT_ISOLATE:
      case U_FIRST_STRONG_ISOLATE: ++isolates; break;
      case U_POP_DIRECTIONAL_ISOLATE:
        // An unmatched pop is ignored; a count below zero would keep the next strong letter from
        // deciding.
        if (isolates > 0) --isolates;
        break;
      case U_BLOCK_SEPARATOR: return TextDirection::leftToRight;  // the paragraph ends
      default: break;
    }
  }
  return TextDirection::leftToRight;
}

std::string_view cssName(TextDirection direction) noexcept {
  return direction == TextDirection::rightToLeft ? "rtl" : "ltr";
}

}  // namespace brindlex::host
