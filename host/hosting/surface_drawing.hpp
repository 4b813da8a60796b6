#pragma once

#include <optional>
#include <string>

#include "host/render/drawn_svg.hpp"
#include "host/render/phone_surfaces_svg.hpp"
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

/// What the surfaces around the phone need besides the presentation.
struct PhoneSurroundings {
  /// StandBy's light.
  StandByLight light = StandByLight::day;
  /// The start-recording widget in its systemSmall family, shown beside StandBy's small space;
  /// none: an empty widget there.
  std::optional<platform::View> standByWidget{};
};

/// `surface` of `presentation` drawn as one SVG document (no newline after it), and whether it
/// left views out. A widget is no presentation of the activity: it draws nothing here
/// (`renderWidgetSvg` draws it). The island shared with another app's activity has the first
/// stand-in beside ours; the always-on Lock Screen dims the presentation as given (build it
/// with luminance reduced, as the surface's row says).
[[nodiscard]] DrawnSvg activitySurfaceSvg(SurfaceKind surface, const platform::ActivityPresentation& presentation,
                                          const RenderOptions& options, const PhoneSurroundings& surroundings = {});

/// `surface` of `presentation` as a view tree, in `format` (tree or json), ending in a newline.
/// The expanded island lists its regions, the compact one both of its ends; the surfaces around
/// the phone give the presentation they show (the minimal one, or the Lock Screen's).
[[nodiscard]] std::string activitySurfaceText(SurfaceKind surface, const platform::ActivityPresentation& presentation,
                                              OutputFormat format);

/// `view` in `format` (tree or json), ending in a newline.
[[nodiscard]] std::string viewText(const platform::View& view, OutputFormat format);

}  // namespace brindlex::host
