#pragma once

#include <string>

#include "extension/model/recording_activity_attributes.hpp"
#include "host/cli/cli_surface.hpp"
#include "host/cli/render_settings.hpp"
#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// The forms `render` prints a surface in.
enum class OutputFormat {
  tree,  ///< the view tree's readable dump
  json,  ///< the view tree's JSON form
  svg,   ///< the surface drawn by the host's layout, as one SVG document
};

/// A Live Activity at one moment of its life.
struct ActivitySnapshot {
  RecordingActivityAttributes attributes;
  ContentState state;
};

/// `surface` (a Live Activity presentation) of `activity` in `format`, ending in a newline.
/// `measurer` is needed for svg only; `idPrefix` starts the SVG's ids.
[[nodiscard]] std::string activitySurfaceOutput(CliSurface::Kind surface, const ActivitySnapshot& activity,
                                                OutputFormat format, const RenderSettings& settings,
                                                const TextMeasurer* measurer, const std::string& idPrefix = "s");

/// The start-recording widget drawn in `family`, in `format`, ending in a newline.
[[nodiscard]] std::string widgetOutput(platform::WidgetFamily family, OutputFormat format,
                                       const RenderSettings& settings, const TextMeasurer* measurer,
                                       const std::string& idPrefix = "s");

}  // namespace brindlex::host
