#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brindlex::host {

/// One code point read from UTF-8 text.
struct DecodedCodePoint {
  char32_t value = 0;       ///< the code point, or U+FFFD where the bytes are ill-formed
  std::size_t length = 0;   ///< bytes consumed, at least 1 unless at the end
  bool wellFormed = true;   ///< false when `value` stands in for ill-formed bytes
};

/// The U+FFFD replacement character, drawn for ill-formed input.
inline constexpr char32_t replacementCharacter = U'\uFFFD';

/// Reads the code point starting at `offset`; ill-formed bytes (overlong forms, surrogates,
/// truncated sequences, values past U+10FFFF) read as one U+FFFD per maximal bad subpart.
[[nodiscard]] DecodedCodePoint decodeUtf8(std::string_view text, std::size_t offset) noexcept;

/// Appends the UTF-8 form of a code point (U+FFFD for surrogates and values past U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

/// Byte offsets where user-perceived characters (grapheme clusters) start, plus the end:
/// "" gives {0}; "ab" gives {0, 1, 2}. Truncation cuts only at these offsets.
[[nodiscard]] std::vector<std::size_t> graphemeBoundaries(std::string_view text);

}  // namespace brindlex::host
