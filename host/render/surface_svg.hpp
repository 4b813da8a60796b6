#pragma once

#include <string>

#include "host/layout/layout_result.hpp"
#include "host/render/drawn_svg.hpp"
#include "host/render/render_options.hpp"
#include "host/surface/surface.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/view.hpp"

// A view tree deeper than layout follows (`LayoutResult::tooDeep`) is drawn as far as it was laid
// out, the group of its drawing carrying data-too-deep: the depth of the first view left out. The
// drawing's `DrawnSvg::tooDeep` says so too, for its callers.

namespace brindlex::host {

/// A Live Activity's Lock Screen presentation: 371 (or 408) wide, as high as its content
/// within 84..160 (taller is cut off), on its background tint (black when it sets none).
[[nodiscard]] DrawnSvg renderLockScreenSvg(const platform::View& view, const RenderOptions& options);

/// The expanded island: 371 (or 408) wide, as high as its regions up to 160, on black with
/// 44-point corners. The leading and trailing regions take the top row's ends at their own
/// widths (when both can't, one needing at most half keeps its width, else each gets half),
/// the center what they leave; bottom spans the width below. Each region is cut off at the
/// edges of its own box.
[[nodiscard]] DrawnSvg renderExpandedIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options);

/// The compact island: a black pill 230 wide with the leading and trailing views in their
/// 52.33 (or 62.33) × 36.67 areas at its two ends, kept clear of the rounded ends.
[[nodiscard]] DrawnSvg renderCompactIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options);

/// The minimal island: a black pill 36.67 high and 36.67 to 45 wide around the view.
[[nodiscard]] DrawnSvg renderMinimalIslandSvg(const platform::DynamicIsland& island, const RenderOptions& options);

/// A widget of `family` at its size on the device, on its container (or plain) background.
[[nodiscard]] DrawnSvg renderWidgetSvg(const platform::View& view, platform::WidgetFamily family,
                                       const RenderOptions& options);

/// One view on one surface. For the island surfaces the view stands for the island: expanded,
/// it is the one (bottom) region; compact, it fills the leading area; minimal, it is the view
/// (beside the first stand-in, attached or detached). StandBy's and the always-on display's
/// Lock Screen take it as the Lock Screen presentation, by day; StandBy's small space as the
/// minimal one, beside an empty widget.
[[nodiscard]] DrawnSvg renderSurfaceSvg(const Surface& surface, const platform::View& view,
                                        const RenderOptions& options);

/// Draws a layout result into an SVG document `width` × `height`, its root at the top-left corner.
[[nodiscard]] DrawnSvg renderLayoutSvg(const LayoutResult& result, double width, double height,
                                       const RenderOptions& options);

}  // namespace brindlex::host
