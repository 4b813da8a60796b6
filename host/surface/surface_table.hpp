#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/surface/surface.hpp"
#include "platform/core/system_version.hpp"

namespace brindlex::host {

/// One surface as every host tool knows it: the gallery, `render`, the simulator and the
/// renderer read its names here, and nowhere else.
///
/// To add a surface:
///   1. a value in `SurfaceKind` and `lastSurfaceKind` (host/surface/surface.hpp),
///   2. its row in the table in host/surface/surface_table.cpp (the compiler counts the rows),
///   3. its drawing and its text form: a case in `activitySurfaceSvg` and `activitySurfaceText`
///      (host/hosting/surface_drawing.cpp; a missing case fails the build), drawing through a
///      function of host/render/surface_svg.hpp (or phone_surfaces_svg.hpp for one around the
///      phone), and its frame in `SurfaceGeometry` if it has one of its own.
/// The gallery, the approved pictures (named after the label), `render` and the simulator then
/// show it as the row says.
struct SurfaceDescription {
  SurfaceKind kind = SurfaceKind::lockScreen;
  /// "islandExpanded": the name the SVG's `data-surface`, the simulator's page and its actions use.
  std::string_view name;
  /// "expanded": `render`'s argument; empty when `render` names it otherwise (a widget, by its family).
  std::string_view cliName;
  /// "Dynamic Island, expanded": the gallery's tile caption, whose lower-case, dashed form
  /// ("dynamic-island-expanded") names its approved pictures; empty: not a tile of the
  /// activity's states.
  std::string_view label;
  /// "the expanded Dynamic Island", as the simulator's log says where a tap landed.
  std::string_view description;
  /// The surface whose frame it is drawn in: its own, or the whole pill for one end of it.
  SurfaceKind frame = SurfaceKind::lockScreen;
  /// The simulator draws it and takes taps on it.
  bool inSimulator = false;
  /// It shows the activity's buttons (so a tap on one may run an intent).
  bool hasButtons = false;
  /// It shows where else the phone shows the activity (beside another app's, StandBy,
  /// Always-On): the gallery gives these rows of their own after each state's presentations.
  bool aroundThePhone = false;
  /// The first system that shows it.
  platform::SystemVersion since{16, 1, 0};
  /// Drawn by day and, again, in night mode's red.
  bool hasNightMode = false;
  /// The views are built with the environment's luminance-reduced flag set.
  bool luminanceReduced = false;
};

/// Every surface, in the order the tools list them.
[[nodiscard]] std::span<const SurfaceDescription> surfaceTable() noexcept;

/// The row of `kind`.
[[nodiscard]] const SurfaceDescription& describe(SurfaceKind kind) noexcept;

/// A label as an approved picture's file name takes it: letters and digits in lower case, each
/// run of anything else one '-' ("Dynamic Island, expanded" gives "dynamic-island-expanded").
[[nodiscard]] std::string fileNameOf(std::string_view label);

}  // namespace brindlex::host
