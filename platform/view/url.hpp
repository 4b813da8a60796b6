#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Why a text is not an absolute URL, and at which byte.
struct URLError {
  enum class Kind : std::uint8_t {
    empty,             ///< no text at all
    missingScheme,     ///< no "scheme:" in front
    invalidScheme,     ///< the scheme starts with a non-letter or holds a character schemes can't
    invalidCharacter,  ///< a space, a control character, a non-ASCII byte or a character URLs never hold
    invalidEscape,     ///< a "%" not followed by two hexadecimal digits
  };

  Kind kind = Kind::empty;
  /// Byte offset in the text where the fault lies.
  std::size_t offset = 0;

  /// A short, lowercase message naming the fault and where it is ("invalid character at byte 8").
  [[nodiscard]] std::string message() const;

  friend constexpr bool operator==(const URLError&, const URLError&) = default;
};

/// The fault of `text` as an absolute URL, or none when it is one. An absolute URL here is a
/// scheme (a letter, then letters, digits, "+", "-" or "."), a colon, and the rest made only of
/// the characters URLs allow, with every "%" starting a two-digit hexadecimal escape.
[[nodiscard]] constexpr std::optional<URLError> urlFault(std::string_view text) noexcept {
  using Kind = URLError::Kind;
  if (text.empty()) return URLError{Kind::empty, 0};
  const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return URLError{Kind::missingScheme, 0};
  if (!isAlpha(text[0])) return URLError{Kind::invalidScheme, 0};
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return URLError{Kind::invalidScheme, i};
  }
  constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
  for (std::size_t i = colon + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return URLError{Kind::invalidEscape, i};
      if (!isHex(text[i + 1]) || !isHex(text[i + 2])) return URLError{Kind::invalidEscape, i};
      i += 2;
      continue;
    }
    if (!isAlpha(c) && !isDigit(c) && allowed.find(c) == std::string_view::npos) {
      return URLError{Kind::invalidCharacter, i};
    }
  }
  return std::nullopt;
}

/// An address a tap opens, such as "brindlex://home". Only made from text that is an absolute
/// URL, so every value is one.
class URL {
 public:
  /// The URL of `text`, or why it isn't one.
  [[nodiscard]] static std::expected<URL, URLError> make(std::string_view text);

  /// The text the URL was made from.
  [[nodiscard]] const std::string& absoluteString() const noexcept { return text_; }
  /// The part before the first colon ("brindlex").
  [[nodiscard]] std::string_view scheme() const noexcept;

  friend bool operator==(const URL&, const URL&) = default;

 private:
  friend class URLLiteral;
  // Copied once, straight into the URL being made (a modifier's, in its node).
  explicit URL(std::string_view text) : text_(text) {}
  std::string text_;
};

/// A URL written in the source as a literal, checked while compiling: a literal that isn't an
/// absolute URL doesn't build. Converts to `URL`.
class URLLiteral {
 public:
  consteval URLLiteral(const char* text) : text_(text) {  // NOLINT: implicit from a literal
    if (urlFault(text_)) throw "not an absolute URL";
  }
  [[nodiscard]] std::string_view text() const noexcept { return text_; }
  [[nodiscard]] URL url() const { return URL(text_); }
  operator URL() const { return url(); }  // NOLINT: implicit, the literal was checked

 private:
  std::string_view text_;
};

}  // namespace platform
