#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/audit/audit_finding.hpp"
#include "host/layout/layout_result.hpp"
#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// The figures an audit holds a surface to.
inline constexpr double smallestTapTarget = 44;      ///< points, each way
inline constexpr double leastContrast = 4.5;         ///< for text
inline constexpr double leastLargeTextContrast = 3;  ///< for large text: 24 points, or 18.66 bold
inline constexpr double inkTolerance = 0.5;          ///< points past a clip or frame not counted

/// What a reader of `svg` (a surface the host's renderer drew, at `place`) would find, each once:
/// texts drawn cut, ink outside a button or cut off by a clip or the surface's edge (texts'
/// ink as `measurer` finds it: their fonts' whole ascent and descent and their marks), texts or
/// symbols drawn over each other, characters drawn as U+FFFD, controls under 44 × 44 points,
/// text contrast under 4.5:1 (3:1 when large) against the shapes painted behind it, and
/// controls or images without an accessible name; first, when `tooDeep` says the renderer left
/// views out of it (its `DrawnSvg::tooDeep`), that the view tree was drawn cut short.
[[nodiscard]] std::vector<Finding> auditSurface(std::string_view svg, const std::optional<LayoutTooDeep>& tooDeep,
                                                const AuditPlace& place, const TextMeasurer& measurer);

/// The contrast ratio of two opaque colours, 1 to 21, as WCAG 2 defines it.
[[nodiscard]] double contrastRatio(double red1, double green1, double blue1, double red2, double green2,
                                   double blue2) noexcept;

}  // namespace brindlex::host
