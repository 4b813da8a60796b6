/*
 * Converts between UTF-8 bytes and code points, and finds the offsets where text can be cut
 * without splitting a user-perceived character. The decoder reads one code point per call and
 * reports the bytes it used, so a caller walks a string by adding up those lengths. ICU finds the
 * character boundaries; the decoder's own walk takes over when ICU reports an error during setup.
 */
#include "host/text/utf8.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>

namespace brindlex::host {
namespace {

bool isContinuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

}  // namespace

DecodedCodePoint decodeUtf8(std::string_view text, std::size_t offset) noexcept {
  // Only this case has length 0, so a loop that advances by the length must itself stop at the end
  // of the text.
  if (offset >= text.size()) return {0, 0, false};
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return {lead, 1, true};

  std::size_t length = 0;
  char32_t value = 0;
  // Bounds of the second byte exclude overlong forms, surrogates and values past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Stray continuation bytes land here, as do C0, C1 and F5 to FF, which start no well-formed
    // sequence.
    return {replacementCharacter, 1, false};
  }

  for (std::size_t i = 1; i < length; ++i) {
    if (offset + i >= text.size()) return {replacementCharacter, i, false};
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    const bool inRange = i == 1 ? (byte >= low && byte <= high) : isContinuation(byte);
    // The failing byte is not consumed, since it may start a character of its own: E2 41 reads as
    // U+FFFD with length 1, and the next call reads "A".
    if (!inRange) return {replacementCharacter, i, false};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  return {value, length, true};
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
    codePoint = replacementCharacter;
  }
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::vector<std::size_t> graphemeBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries{0};
  if (text.empty()) return boundaries;

  // Should ICU be unusable, falling back to code point boundaries still never splits a code point.
  auto codePointBoundaries = [&] {
    boundaries.assign(1, 0);
    for (std::size_t offset = 0; offset < text.size();) {
      offset += decodeUtf8(text, offset).length;
      boundaries.push_back(offset);
    }
    return boundaries;
  };

  UErrorCode status = U_ZERO_ERROR;
  // A UText over UTF-8 counts in bytes, so the iterator's offsets need no conversion. It is
  // declared before the iterator so that it is closed after it.
  std::unique_ptr<UText, decltype(&utext_close)> utext(
      utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), &utext_close);
  if (U_FAILURE(status)) return codePointBoundaries();
  std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
      ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status), &ubrk_close);
  if (U_FAILURE(status)) return codePointBoundaries();
  ubrk_setUText(breaks.get(), utext.get(), &status);
  if (U_FAILURE(status)) return codePointBoundaries();

  for (int32_t next = ubrk_next(breaks.get()); next != UBRK_DONE; next = ubrk_next(breaks.get())) {
    boundaries.push_back(static_cast<std::size_t>(next));
  }
  if (boundaries.back() != text.size()) boundaries.push_back(text.size());
  return boundaries;
}

}  // namespace brindlex::host
