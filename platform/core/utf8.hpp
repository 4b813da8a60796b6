#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The platform's one reading of UTF-8: well-formed means no overlong forms, no surrogates and
// nothing past U+10FFFF.
namespace platform {

/// One code point read from UTF-8 text.
struct DecodedCodePoint {
  char32_t value = 0;      ///< the code point, or U+FFFD where the bytes are ill-formed
  std::size_t length = 0;  ///< bytes consumed, at least 1 unless at the end
  bool wellFormed = true;  ///< false when `value` stands in for ill-formed bytes (or at the end)
};

/// The U+FFFD replacement character, which stands in for ill-formed input.
inline constexpr char32_t replacementCharacter = U'\uFFFD';

/// Reads the code point starting at `offset`; ill-formed bytes (overlong forms, surrogates,
/// truncated sequences, values past U+10FFFF) read as one U+FFFD per maximal bad subpart.
/// At or past the end it gives length 0, not well-formed.
[[nodiscard]] DecodedCodePoint decodeUtf8(std::string_view text, std::size_t offset) noexcept;

/// Appends the UTF-8 form of a code point (U+FFFD for surrogates and values past U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

/// The offset of the first byte that starts no well-formed sequence; the size when there is none.
[[nodiscard]] std::size_t firstIllFormedUtf8(std::string_view text) noexcept;

}  // namespace platform
