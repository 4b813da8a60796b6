#pragma once

#include <string_view>

namespace brindlex::host {

/// The direction a paragraph runs in.
enum class TextDirection { leftToRight, rightToLeft };

/// A paragraph's direction: that of its first strong character, skipping what stands inside
/// isolates (Unicode's bidi rules P2–P3); left to right when it has none.
[[nodiscard]] TextDirection paragraphDirection(std::string_view text) noexcept;

/// "ltr" or "rtl", as CSS and SVG name them.
[[nodiscard]] std::string_view cssName(TextDirection direction) noexcept;

}  // namespace brindlex::host
