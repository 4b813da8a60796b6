#pragma once

#include "host/layout/layout_options.hpp"
#include "host/layout/layout_result.hpp"
#include "host/layout/proposed_size.hpp"
#include "platform/view/view.hpp"

namespace brindlex::host {

/// Lays `view` out in the room `proposal` offers and returns what to draw.
///
/// The protocol, for every node:
///  1. The parent proposes a size; either dimension may be unspecified (answer with the ideal
///     size), zero, finite or infinite.
///  2. The child chooses its own size, which the parent must accept.
///  3. The parent places the child, by its alignment, in the frame it keeps for it.
///
/// Before sizing, the tree is resolved once, outermost modifier first:
///  1. The environment flows down: the environment font, foreground style, line limit,
///     monospaced digits and symbol effect reach every text and symbol inside until a closer
///     modifier replaces them. A text's own font wins over the environment font; a
///     hierarchical style (`secondary`) is the nearest colour above at reduced opacity.
///  2. Localized keys are looked up in `options.bundle` for `options.locale` (the key itself
///     when missing); verbatim texts stay as they are; a live timer becomes its text at
///     `options.now` (see `timerText`).
///  3. `AnyView`, a conditional and a one-child `Group` are transparent; a `Group` inside a
///     stack gives the stack its children; an empty view is absent: no size, no spacing.
///  4. Padding, frames, backgrounds, buttons and widget links become layout nodes, in the
///     order applied (`padding` then `frame` differs from `frame` then `padding`). Surface
///     backgrounds and the system action colour are recorded, not laid out.
///
/// Sizing each kind:
///  - Text: one line at its ideal width when the width is unspecified or infinite; otherwise
///    words wrap to the offered width (a word longer than a line breaks between characters),
///    at most `lineLimit` lines (below 1 counts as 1) and at most as many as the offered height
///    holds (at least one); the last line kept is cut at the end with "…". Line height is the
///    type scale's leading for the style and text size.
///  - Live timer: a text that is one unbreakable run: always one line, cut at the end with "…"
///    when the offered width is too small, whatever its line limit.
///  - Symbol: the font's point size high, as wide as the glyph's aspect; ignores the offer.
///  - Circle: takes the offer (10 a side where unspecified); draws the largest circle
///    centred in it.
///  - Spacer: along its stack's axis, the offer but at least its minimum (default 8); across
///    it, nothing. Outside a stack, both ways.
///  - Padding: offers the room less the insets (default 16 an edge), adds them back.
///  - Fixed frame: offers its fixed dimensions (the rest passes through), takes them, and
///    places the child by its alignment.
///  - Flexible frame, per axis: offers the room clamped to [min, max] (unspecified: the ideal
///    length, if given); takes the offer clamped to [min or the child's, max or the child's],
///    with a given bound winning over the child's size (an infinite offer with an infinite
///    maximum stays infinite); places the child by its alignment.
///  - Background: sizes the content, then offers the background exactly that size and places
///    it in the content's frame by its alignment, drawn behind.
///  - Button and widget link: the size of their content; record a tap target over it.
///  - A several-child `Group` outside a stack: the children overlaid, centred.
///  - Stack (spacing between neighbours: the given one or 8):
///     1. Drop absent children; take the spacing between every two that remain.
///     2. Unspecified or infinite length along the axis: offer each child the same and add up.
///     3. Otherwise reserve the spacers' minimum lengths; measure each other child at zero and
///        at infinity to learn its flexibility (largest less smallest).
///     4. Least flexible first, offer each the remaining room divided by the number of
///        non-spacer children still to size; it takes what it chooses.
///     5. The spacers share what is left, each at least its minimum.
///     6. Across the axis the stack is as large as its largest child; each child is placed
///        there by the stack's alignment (text baselines align as centres).
///
/// A tree deeper than `maxLayoutDepth` levels (each view and each of its modifiers a level) is
/// laid out down to that depth, what lies deeper left out, and `LayoutResult::tooDeep` says where.
///
/// Infinite offers exist only to probe: an infinite dimension of `proposal` is taken as
/// unspecified, so every frame drawn is finite.
[[nodiscard]] LayoutResult layout(const platform::View& view, ProposedSize proposal, const LayoutOptions& options);

}  // namespace brindlex::host
