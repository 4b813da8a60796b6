#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "host/cli/cli_error.hpp"
#include "platform/widget/widget_family.hpp"

namespace brindlex::host {

/// What `render` draws: one presentation of the Live Activity, or the start-recording widget
/// in one family.
struct CliSurface {
  enum class Kind {
    lockScreen,
    expanded,
    compact,  ///< the whole compact pill, leading and trailing
    compactLeading,
    compactTrailing,
    minimal,
    widget,
  };
  Kind kind = Kind::lockScreen;
  platform::WidgetFamily family = platform::WidgetFamily::systemSmall;  ///< for `widget`

  [[nodiscard]] bool isActivity() const noexcept { return kind != Kind::widget; }
};

/// "lockScreen", "expanded", "compact", "compactLeading", "compactTrailing", "minimal", or a
/// widget family's name ("systemSmall"); letter case exact.
[[nodiscard]] std::expected<CliSurface, CliError> parseCliSurface(std::string_view text);

/// The surface's name as `parseCliSurface` reads it.
[[nodiscard]] std::string cliSurfaceName(const CliSurface& surface);

/// Every name `parseCliSurface` accepts, separated by ", ", for help and messages.
[[nodiscard]] std::string cliSurfaceNames();

}  // namespace brindlex::host
