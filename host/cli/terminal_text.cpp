/*
 * Rewrites control characters as visible escapes and counts the characters a text shows.
 */
#include "host/cli/terminal_text.hpp"

#include <algorithm>

#include "platform/core/control_characters.hpp"

namespace brindlex::host {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

}  // namespace

std::string terminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto control = platform::controlCharacterAt(text, i);
    if (!control || control->codePoint == '\n' || control->codePoint == '\t') {
      out += text[i++];
      continue;
    }
    const char32_t c = control->codePoint;
    // A value under 0x20 fits two hex digits: escape, 0x1b, gives 1 and 11, so \x1b is written.
    if (c < 0x20) {
      out += "\\x";
      out += hexDigits[c >> 4];
      out += hexDigits[c & 15];
    } else {
      platform::appendUnicodeEscape(out, c);
    }
    i += control->length;
  }
  return out;
}

// For "…", bytes E2 80 A6, the mask gives C0, 80 and 80, so only the first byte counts.
std::size_t terminalWidth(std::string_view text) {
  // Every byte but a UTF-8 continuation byte starts a character.
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U; }));
}

}  // namespace brindlex::host
