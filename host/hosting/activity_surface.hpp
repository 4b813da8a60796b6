#pragma once

#include <string>

#include "host/render/render_options.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/view.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::host {

/// One presentation of a Live Activity, as the host tools draw it.
enum class ActivitySurface {
  lockScreen,
  expanded,
  compact,  ///< the whole compact pill, leading and trailing
  compactLeading,
  compactTrailing,
  minimal,
};

/// The island with only one end of the compact pill filled, to draw that end alone in its place.
[[nodiscard]] platform::DynamicIsland withCompactEndOnly(const platform::DynamicIsland& island, bool leading);

/// `surface` of `presentation` drawn as one SVG document (no newline after it).
[[nodiscard]] std::string activitySurfaceSvg(ActivitySurface surface,
                                             const platform::ActivityPresentation& presentation,
                                             const RenderOptions& options);

}  // namespace brindlex::host
