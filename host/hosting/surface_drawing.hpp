#pragma once

#include <string>

#include "host/render/render_options.hpp"
#include "host/surface/surface.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/view.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::host {

/// The forms a surface is shown in.
enum class OutputFormat {
  tree,  ///< the view tree's readable dump
  json,  ///< the view tree's JSON form
  svg,   ///< the surface drawn by the host's layout, as one SVG document
};

/// The island with only one end of the compact pill filled, to draw that end alone in its place.
[[nodiscard]] platform::DynamicIsland withCompactEndOnly(const platform::DynamicIsland& island, bool leading);

/// `surface` of `presentation` drawn as one SVG document (no newline after it). A widget is no
/// presentation of the activity: it draws nothing here (`renderWidgetSvg` draws it).
[[nodiscard]] std::string activitySurfaceSvg(SurfaceKind surface, const platform::ActivityPresentation& presentation,
                                             const RenderOptions& options);

/// `surface` of `presentation` as a view tree, in `format` (tree or json), ending in a newline.
/// The expanded island lists its regions, the compact one both of its ends.
[[nodiscard]] std::string activitySurfaceText(SurfaceKind surface, const platform::ActivityPresentation& presentation,
                                              OutputFormat format);

/// `view` in `format` (tree or json), ending in a newline.
[[nodiscard]] std::string viewText(const platform::View& view, OutputFormat format);

}  // namespace brindlex::host
