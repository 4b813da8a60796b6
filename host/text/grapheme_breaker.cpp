#include "host/text/grapheme_breaker.hpp"

namespace brindlex::host {
namespace {

// In ASCII every byte starts a character of its own, except that CR LF is one: no other rule
// of grapheme clusters concerns ASCII characters.
bool isPlainAscii(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80 || (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) return false;
  }
  return true;
}

}  // namespace

std::vector<std::size_t> GraphemeBreaker::boundaries(std::string_view text) {
  if (isPlainAscii(text)) {
    std::vector<std::size_t> boundaries(text.size() + 1);
    for (std::size_t i = 0; i < boundaries.size(); ++i) boundaries[i] = i;
    return boundaries;
  }
  // Should ICU be unusable, code point boundaries still never split a code point.
  if (auto found = iterator_.boundaries(text)) return std::move(*found);
  return codePointBoundaries(text);
}

std::vector<std::size_t> graphemeBoundaries(std::string_view text) { return GraphemeBreaker().boundaries(text); }

}  // namespace brindlex::host
