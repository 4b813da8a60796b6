#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace brindlex::host {

/// The toolkit's text styles, largest first.
enum class TextStyle {
  largeTitle,
  title,
  title2,
  title3,
  headline,
  body,
  callout,
  subheadline,
  footnote,
  caption,
  caption2,
};

/// Every text style, in declaration order.
inline constexpr std::array allTextStyles{
    TextStyle::largeTitle, TextStyle::title,    TextStyle::title2,      TextStyle::title3,
    TextStyle::headline,   TextStyle::body,     TextStyle::callout,     TextStyle::subheadline,
    TextStyle::footnote,   TextStyle::caption,  TextStyle::caption2,
};

/// The style's case name, as in "subheadline".
[[nodiscard]] std::string_view name(TextStyle style) noexcept;

/// The style with that exact case name, if any.
[[nodiscard]] std::optional<TextStyle> textStyleNamed(std::string_view name) noexcept;

}  // namespace brindlex::host
