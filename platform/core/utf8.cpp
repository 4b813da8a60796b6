/*
 * Converts between UTF-8 bytes and code points, and finds where a text stops being well-formed.
 * The scan relies on the decoder for everything its ASCII shortcut can't pass, so both apply the
 * same rules.
 */
#include "platform/core/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace platform {

DecodedCodePoint decodeUtf8(std::string_view text, std::size_t offset) noexcept {
  if (offset >= text.size()) return {0, 0, false};
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return {lead, 1, true};

  std::size_t length = 0;
  char32_t value = 0;
  // Bounds of the second byte exclude overlong forms, surrogates and values past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    // E0 A0 80 is U+0800, the first code point that needs three bytes; ED 9F BF is U+D7FF, the
    // last before the surrogates.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the two ends of the four-byte range.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {replacementCharacter, 1, false};
  }

  for (std::size_t i = 1; i < length; ++i) {
    if (offset + i >= text.size()) return {replacementCharacter, i, false};
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    const bool inRange = i == 1 ? (byte >= low && byte <= high) : (byte & 0xC0) == 0x80;
    // The offending byte isn't counted, so a caller resumes at it: E2 82 41 gives length 2, and
    // the 41 then reads as "A".
    if (!inRange) return {replacementCharacter, i, false};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  return {value, length, true};
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
    codePoint = replacementCharacter;
  }
  char bytes[4];
  std::size_t length = 0;
  if (codePoint < 0x80) {
    bytes[length++] = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    bytes[length++] = static_cast<char>(0xC0 | (codePoint >> 6));
    bytes[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    bytes[length++] = static_cast<char>(0xE0 | (codePoint >> 12));
    bytes[length++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    bytes[length++] = static_cast<char>(0xF0 | (codePoint >> 18));
    bytes[length++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    bytes[length++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  out.append(bytes, length);
}

std::size_t firstIllFormedUtf8(std::string_view text) noexcept {
  std::size_t offset = 0;
  while (offset < text.size()) {
    // Most text is ASCII: skip it a word at a time.
    std::uint64_t word = 0;
    if (offset + 8 <= text.size()) {
      std::memcpy(&word, text.data() + offset, 8);
      // Tests the top bit of all eight bytes at once, so byte order doesn't matter.
      if ((word & 0x8080808080808080ULL) == 0) {
        offset += 8;
        continue;
      }
    }
    const DecodedCodePoint decoded = decodeUtf8(text, offset);
    if (!decoded.wellFormed) return offset;
    // The length is at least 1 here because `offset` is inside the text, so the loop always
    // advances.
    offset += decoded.length;
  }
  return text.size();
}

}  // namespace platform
