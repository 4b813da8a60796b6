#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "host/cli/cli_error.hpp"
#include "host/hosting/activity_surface.hpp"
#include "platform/view/widget_family.hpp"

namespace brindlex::host {

/// What `render` draws: one presentation of the Live Activity, or the start-recording widget
/// in one family.
struct CliSurface {
  /// Absent for the widget.
  std::optional<ActivitySurface> activity;
  platform::WidgetFamily family = platform::WidgetFamily::systemSmall;  ///< for the widget

  [[nodiscard]] bool isActivity() const noexcept { return activity.has_value(); }
};

/// "lockScreen", "expanded", "compact", "compactLeading", "compactTrailing", "minimal", or a
/// widget family's name ("systemSmall"); letter case exact.
[[nodiscard]] std::expected<CliSurface, CliError> parseCliSurface(std::string_view text);

/// The surface's name as `parseCliSurface` reads it.
[[nodiscard]] std::string cliSurfaceName(const CliSurface& surface);

/// Every name `parseCliSurface` accepts, separated by ", ", for help and messages.
[[nodiscard]] std::string cliSurfaceNames();

}  // namespace brindlex::host
