/*
 * Uses ICU's Unicode properties to tell whether a cluster wants emoji drawing and whether a code
 * point is ignorable.
 */
#include "host/text/emoji_presentation.hpp"

#include <unicode/uchar.h>

#include <cstddef>

#include "platform/core/utf8.hpp"

namespace brindlex::host {

bool asksForEmoji(std::string_view cluster) noexcept {
  bool first = true;
  bool emoji = false;
  bool pictographic = false;
  for (std::size_t offset = 0; offset < cluster.size();) {
    const platform::DecodedCodePoint decoded = platform::decodeUtf8(cluster, offset);
    offset += decoded.length;
    const auto c = static_cast<UChar32>(decoded.value);
    if (c < 0x80 && first) {
      first = false;
      continue;  // digits, '#' and '*' become emoji only as keycaps, caught below
    }
    // Overrides any emoji sign found earlier: in U+2B50 U+FE0E the star sets the flag, yet the
    // result is false.
    if (c == 0xFE0E) return false;
    if (c == 0xFE0F || c == 0x20E3 || u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER)) emoji = true;
    if (first && u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION)) emoji = true;
    // Tested before the line below updates its flag, so a joiner counts only after a pictograph,
    // not between letters.
    if (c == 0x200D && pictographic) emoji = true;
    pictographic = pictographic || u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC);
    first = false;
  }
  return emoji;
}

bool isDefaultIgnorable(char32_t c) noexcept {
  // The lowest default-ignorable code point is U+00AD, so ASCII skips the lookup.
  if (c < 0x80) return false;
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace brindlex::host
