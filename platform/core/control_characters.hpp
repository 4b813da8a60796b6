#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A character that a terminal acts on rather than shows, found in UTF-8 text.
struct ControlCharacter {
  char32_t codePoint = 0;
  /// Its bytes in the text.
  std::size_t length = 0;
};

/// The character at `text[at]` when it is one a terminal acts on: a C0 control (line feed and
/// tab among them), DEL, a C1 control (U+009B starts an escape sequence as ESC [ does), or a bidi
/// embedding, override or isolate (U+202A–U+202E, U+2066–U+2069), which reorder the text after
/// them. Reads the bytes only: ill-formed UTF-8 around it is no concern here.
[[nodiscard]] constexpr std::optional<ControlCharacter> controlCharacterAt(std::string_view text,
                                                                           std::size_t at) noexcept {
  const auto byte = [&](std::size_t offset) {
    return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0u;
  };
  const unsigned lead = byte(0);
  if (at >= text.size()) return std::nullopt;
  if (lead < 0x20 || lead == 0x7f) return ControlCharacter{lead, 1};
  if (lead == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f) return ControlCharacter{byte(1), 2};
  if (lead == 0xe2 && byte(1) == 0x80 && byte(2) >= 0xaa && byte(2) <= 0xae) {
    return ControlCharacter{0x2000 + (byte(2) - 0x80), 3};
  }
  if (lead == 0xe2 && byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9) {
    return ControlCharacter{0x2040 + (byte(2) - 0x80), 3};
  }
  return std::nullopt;
}

/// Appends "\uNNNN" for `codePoint` (from the Basic Multilingual Plane), as JSON escapes it.
inline void appendUnicodeEscape(std::string& out, char32_t codePoint) {
  constexpr char hexDigits[] = "0123456789abcdef";
  out += "\\u";
  for (const int shift : {12, 8, 4, 0}) out += hexDigits[(codePoint >> shift) & 15];
}

}  // namespace platform
