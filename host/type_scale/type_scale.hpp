#pragma once

#include "host/text/font_weight.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/view/font.hpp"

namespace brindlex::host {

// The toolkit's text styles are the ones the type table lists.
using platform::TextStyle;

/// How one text style draws at one text size.
struct TypeMetrics {
  double pointSize = 0;                            ///< the font size in points
  double lineHeight = 0;                           ///< baseline-to-baseline distance (leading) in points
  FontWeight weight = FontWeight::regular;         ///< the style's own weight
  FontWeight emphasizedWeight = FontWeight::bold;  ///< the weight when the style is emphasised

  friend bool operator==(const TypeMetrics&, const TypeMetrics&) = default;
};

/// The table's figures for the style at exactly that category, small sizes included.
[[nodiscard]] TypeMetrics typeMetrics(TextStyle style, ContentSizeCategory category) noexcept;

/// What a widget draws: the category is first clamped with `widgetCategory` (nothing below L).
[[nodiscard]] TypeMetrics widgetTypeMetrics(TextStyle style, ContentSizeCategory category) noexcept;

}  // namespace brindlex::host
