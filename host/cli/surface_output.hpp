#pragma once

#include <string>

#include "host/hosting/activity_surface.hpp"
#include "platform/view/view.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::host {

/// The forms `render` prints a surface in.
enum class OutputFormat {
  tree,  ///< the view tree's readable dump
  json,  ///< the view tree's JSON form
  svg,   ///< the surface drawn by the host's layout, as one SVG document
};

/// `surface` of `presentation` as a view tree, in `format` (tree or json), ending in a newline.
/// The expanded island lists its regions, the compact one both of its ends.
[[nodiscard]] std::string activitySurfaceText(ActivitySurface surface,
                                              const platform::ActivityPresentation& presentation, OutputFormat format);

/// `view` in `format` (tree or json), ending in a newline.
[[nodiscard]] std::string viewText(const platform::View& view, OutputFormat format);

}  // namespace brindlex::host
