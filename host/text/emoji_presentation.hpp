#pragma once

#include <string_view>

namespace brindlex::host {

/// Whether a user-perceived character asks to be drawn as a colour emoji: a pictograph shown as
/// emoji by default, one followed by the emoji variation selector (U+FE0F), a keycap, a skin
/// tone, a flag or a joined (ZWJ) sequence. The text variation selector (U+FE0E) asks for text.
[[nodiscard]] bool asksForEmoji(std::string_view cluster) noexcept;

/// Code points that draw nothing of their own and need no font: joiners, variation selectors,
/// bidi controls, tags and other default-ignorable code points.
[[nodiscard]] bool isDefaultIgnorable(char32_t c) noexcept;

}  // namespace brindlex::host
