/*
 * Maps text styles to their case names and back, with one switch as the source of the spellings
 * for both directions.
 */
#include "host/type_scale/text_style.hpp"

namespace brindlex::host {

std::string_view name(TextStyle style) noexcept {
  switch (style) {
    case TextStyle::largeTitle: return "largeTitle";
    case TextStyle::title: return "title";
    case TextStyle::title2: return "title2";
    case TextStyle::title3: return "title3";
    case TextStyle::headline: return "headline";
    case TextStyle::body: return "body";
    case TextStyle::callout: return "callout";
    case TextStyle::subheadline: return "subheadline";
    case TextStyle::footnote: return "footnote";
    case TextStyle::caption: return "caption";
    case TextStyle::caption2: return "caption2";
  }
  return "body";
}

std::optional<TextStyle> textStyleNamed(std::string_view text) noexcept {
  for (TextStyle style : allTextStyles) {
    // Comparing against the switch's own names keeps the two directions in step; the match is
    // exact, so "Title2" or empty text finds nothing.
    if (name(style) == text) return style;
  }
  return std::nullopt;
}

}  // namespace brindlex::host
