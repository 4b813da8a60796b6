#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "host/render/drawn_svg.hpp"
#include "host/render/other_app_activity.hpp"
#include "host/render/render_options.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/view.hpp"

// Where else the phone shows a Live Activity: beside other apps' activities, in StandBy and on
// the always-on display. The presentations are the extension's own, drawn as on their usual
// surfaces; only where they sit and how the screen around them looks is added here.

namespace brindlex::host {

/// One of the Live Activities the island shows: the extension's own, as built, or a stand-in.
using IslandActivity = std::variant<const platform::DynamicIsland*, const OtherAppActivity*>;

/// The island with two activities running, each in its minimal presentation: `attached` at the
/// leading end of the black pill around the camera, `detached` in a circle of its own beside it.
/// The camera's part is the compact pill's middle (what its two areas leave); the circle keeps a
/// gap of 6 points (our choice: the platform publishes no figure). Each part is a link to its
/// activity's address.
[[nodiscard]] DrawnSvg renderIslandMinimalsSvg(const IslandActivity& attached, const IslandActivity& detached,
                                               const RenderOptions& options);

/// A stand-in running alone: the compact pill with its badge in the leading area.
[[nodiscard]] DrawnSvg renderOtherAppCompactSvg(const OtherAppActivity& activity, const RenderOptions& options);

/// A stand-in's Lock Screen presentation: 371 (or 408) wide, 84 high or as its texts need, a
/// grey card with its badge, its name and "Stand-in · relevance N".
[[nodiscard]] DrawnSvg renderOtherAppLockScreenSvg(const OtherAppActivity& activity, const RenderOptions& options);

/// StandBy's light: by day as drawn; at night everything in red, each point at its own luminance.
enum class StandByLight { day, night };

/// StandBy filling the landscape screen (852 × 393, or 932 × 430): the Lock Screen
/// presentation at 200%, centred, its background tint extended to the screen's edges.
[[nodiscard]] DrawnSvg renderStandByFullScreenSvg(const platform::View& lockScreen, StandByLight light,
                                                  const RenderOptions& options);

/// StandBy with widgets: on the black landscape screen, the activity's minimal presentation in a
/// small space at the top centre (none without an activity), and below it two widgets as StandBy
/// shows small ones, at 200%: `widget` (a systemSmall view) on the left, a plain stand-in on the right.
[[nodiscard]] DrawnSvg renderStandByWidgetsSvg(const platform::DynamicIsland* island, const platform::View& widget,
                                               StandByLight light, const RenderOptions& options);

/// The always-on display: the Lock Screen presentation (built with the environment's
/// luminance-reduced flag) at half its brightness on black, live timers still counting.
[[nodiscard]] DrawnSvg renderAlwaysOnLockScreenSvg(const platform::View& lockScreen, const RenderOptions& options);

/// How much the always-on display keeps of the presentation's brightness (our approximation:
/// the platform's own dimming isn't published).
inline constexpr double alwaysOnBrightness = 0.5;

/// The screen's size on its side, as StandBy draws it.
[[nodiscard]] Size landscapeScreen(Device device) noexcept;

}  // namespace brindlex::host
