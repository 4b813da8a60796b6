#pragma once

#include <string>
#include <string_view>

// Text is UTF-8 in a std::string. These functions give it the platform's meaning of equality:
// canonically equivalent spellings (NFC and NFD, say) are the same text.
namespace platform {

/// Whether every byte is 7-bit ASCII; such text is already in its canonical form.
[[nodiscard]] bool isAscii(std::string_view text) noexcept;

/// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
[[nodiscard]] bool isValidUtf8(std::string_view text) noexcept;

/// The NFC form of the text. Ill-formed UTF-8 is returned unchanged, byte for byte.
[[nodiscard]] std::string canonicalForm(std::string_view text);

/// Equality under canonical equivalence. Pure ASCII on both sides never reaches ICU.
[[nodiscard]] bool textEquals(std::string_view a, std::string_view b);

}  // namespace platform
