#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// The platform's text styles, which the host scales with the user's text size.
enum class TextStyle : std::uint8_t {
  largeTitle,
  title,
  title2,
  title3,
  headline,
  subheadline,
  body,
  callout,
  footnote,
  caption,
  caption2,
};

/// Every text style, largest first, in declaration order.
inline constexpr std::array allTextStyles{
    TextStyle::largeTitle, TextStyle::title,       TextStyle::title2,   TextStyle::title3,
    TextStyle::headline,   TextStyle::subheadline, TextStyle::body,     TextStyle::callout,
    TextStyle::footnote,   TextStyle::caption,     TextStyle::caption2,
};

/// The style's case name, as in "subheadline".
[[nodiscard]] constexpr std::string_view name(TextStyle style) noexcept {
  switch (style) {
    case TextStyle::largeTitle: return "largeTitle";
    case TextStyle::title: return "title";
    case TextStyle::title2: return "title2";
    case TextStyle::title3: return "title3";
    case TextStyle::headline: return "headline";
    case TextStyle::subheadline: return "subheadline";
    case TextStyle::body: return "body";
    case TextStyle::callout: return "callout";
    case TextStyle::footnote: return "footnote";
    case TextStyle::caption: return "caption";
    case TextStyle::caption2: return "caption2";
  }
  return "body";
}

/// The style with that exact case name, if any.
[[nodiscard]] constexpr std::optional<TextStyle> textStyleNamed(std::string_view text) noexcept {
  for (const TextStyle style : allTextStyles) {
    if (name(style) == text) return style;
  }
  return std::nullopt;
}

/// A font: a text style, optionally in its variant whose digits all have one width.
struct Font {
  TextStyle style = TextStyle::body;
  bool monospacedDigits = false;

  /// The same style with digits of one width (`Font::headline.monospacedDigit()`).
  [[nodiscard]] constexpr Font monospacedDigit() const noexcept { return Font{style, true}; }

  static const Font largeTitle;
  static const Font title;
  static const Font title2;
  static const Font title3;
  static const Font headline;
  static const Font subheadline;
  static const Font body;
  static const Font callout;
  static const Font footnote;
  static const Font caption;
  static const Font caption2;

  friend constexpr bool operator==(Font, Font) = default;
};

inline constexpr Font Font::largeTitle{TextStyle::largeTitle};
inline constexpr Font Font::title{TextStyle::title};
inline constexpr Font Font::title2{TextStyle::title2};
inline constexpr Font Font::title3{TextStyle::title3};
inline constexpr Font Font::headline{TextStyle::headline};
inline constexpr Font Font::subheadline{TextStyle::subheadline};
inline constexpr Font Font::body{TextStyle::body};
inline constexpr Font Font::callout{TextStyle::callout};
inline constexpr Font Font::footnote{TextStyle::footnote};
inline constexpr Font Font::caption{TextStyle::caption};
inline constexpr Font Font::caption2{TextStyle::caption2};

}  // namespace platform
