/*
 * Draws one presentation of a Live Activity by handing the matching part of it, the Lock Screen
 * view or the island, to the renderer. A single compact end has no renderer call of its own here:
 * the island is first rebuilt with an empty view at the other end, then drawn as an ordinary
 * compact pill.
 */
#include "host/hosting/activity_surface.hpp"

#include "host/render/surface_svg.hpp"

namespace brindlex::host {

platform::DynamicIsland withCompactEndOnly(const platform::DynamicIsland& island, bool leading) {
  return platform::DynamicIsland(island.expanded(), leading ? island.compactLeading() : platform::View(),
                                 leading ? platform::View() : island.compactTrailing(), island.minimal());
}

std::string activitySurfaceSvg(ActivitySurface surface, const platform::ActivityPresentation& presentation,
                               const RenderOptions& options) {
  const platform::DynamicIsland& island = presentation.dynamicIsland;
  switch (surface) {
    case ActivitySurface::lockScreen: return renderLockScreenSvg(presentation.lockScreen, options);
    case ActivitySurface::expanded: return renderExpandedIslandSvg(island, options);
    case ActivitySurface::compact: return renderCompactIslandSvg(island, options);
    case ActivitySurface::compactLeading: return renderCompactIslandSvg(withCompactEndOnly(island, true), options);
    case ActivitySurface::compactTrailing: return renderCompactIslandSvg(withCompactEndOnly(island, false), options);
    case ActivitySurface::minimal: return renderMinimalIslandSvg(island, options);
  }
  // Reached only by a value outside the enumerators, which gives an empty string.
  return {};
}

}  // namespace brindlex::host
