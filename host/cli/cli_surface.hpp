#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "host/error/host_error.hpp"
#include "host/surface/surface.hpp"

namespace brindlex::host {

// What `render` draws: a surface of the Live Activity, by its name in the surface table
// ("lockScreen", "expanded", "compact", …), or the widget in one family, by the family's
// name ("systemSmall"); letter case exact.

[[nodiscard]] std::expected<Surface, HostError> parseCliSurface(std::string_view text);

/// The surface's name as `parseCliSurface` reads it.
[[nodiscard]] std::string cliSurfaceName(const Surface& surface);

/// Every name `parseCliSurface` accepts, separated by ", ", for help and messages.
[[nodiscard]] std::string cliSurfaceNames();

}  // namespace brindlex::host
