#include "host/text/grapheme_breaker.hpp"

#include <utility>

namespace brindlex::host {
namespace {

bool isContinuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

// The bytes of the character at `at` when it is one whatever surrounds it; 0 where it might join
// a neighbour or isn't well formed. Such are the code points below U+0300 (Latin, IPA, spacing
// modifier letters; CR LF is one character) and those of General Punctuation (U+2000-U+206F) but
// ZWNJ and ZWJ: no rule of grapheme clusters joins them, as none extends, joins, prepends or
// pairs. Most texts drawn are made of them ("·" and "…" among them), and they need no ICU break
// iterator, whose opening is a noticeable part of a short process's start.
std::size_t independentCharacter(std::string_view text, std::size_t at) noexcept {
  const auto byte = [&](std::size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return lead == '\r' && byte(at + 1) == '\n' ? 2 : 1;
  if (lead >= 0xC2 && lead <= 0xCB) return isContinuation(byte(at + 1)) ? 2 : 0;  // U+0080-U+02FF
  if (lead != 0xE2 || !isContinuation(byte(at + 1)) || !isContinuation(byte(at + 2))) return 0;
  const char32_t c = 0x2000 | (char32_t{byte(at + 1) & 0x3Fu} << 6) | (byte(at + 2) & 0x3Fu);  // U+2000-U+2FFF
  return c <= 0x206F && c != 0x200C && c != 0x200D ? 3 : 0;
}

}  // namespace

std::vector<std::size_t> GraphemeBreaker::boundaries(std::string_view text) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = independentCharacter(text, at);
    if (length == 0) break;
    at += length;
    ++count;
  }
  if (at == text.size()) {
    std::vector<std::size_t> boundaries;
    boundaries.reserve(count + 1);
    for (at = 0; at < text.size(); at += independentCharacter(text, at)) boundaries.push_back(at);
    boundaries.push_back(text.size());
    return boundaries;
  }
  // Should ICU be unusable, code point boundaries still never split a code point.
  if (auto found = iterator_.boundaries(text)) return std::move(*found);
  return codePointBoundaries(text);
}

std::vector<std::size_t> graphemeBoundaries(std::string_view text) { return GraphemeBreaker().boundaries(text); }

}  // namespace brindlex::host
