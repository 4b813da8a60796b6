#include "host/cli/cli_surface.hpp"

#include <array>
#include <utility>

namespace brindlex::host {

namespace {

constexpr std::array<std::pair<ActivitySurface, std::string_view>, 6> activityNames{{
    {ActivitySurface::lockScreen, "lockScreen"},
    {ActivitySurface::expanded, "expanded"},
    {ActivitySurface::compact, "compact"},
    {ActivitySurface::compactLeading, "compactLeading"},
    {ActivitySurface::compactTrailing, "compactTrailing"},
    {ActivitySurface::minimal, "minimal"},
}};

}  // namespace

std::expected<CliSurface, CliError> parseCliSurface(std::string_view text) {
  for (const auto& [kind, name] : activityNames) {
    if (name == text) return CliSurface{kind, platform::WidgetFamily::systemSmall};
  }
  if (auto family = platform::widgetFamilyNamed(text)) return CliSurface{std::nullopt, *family};
  return std::unexpected(CliError::usage("error: \"" + std::string(text) + "\" is not a surface (expected one of " +
                                         cliSurfaceNames() + ")"));
}

std::string cliSurfaceName(const CliSurface& surface) {
  if (!surface.activity) return std::string(platform::name(surface.family));
  for (const auto& [kind, name] : activityNames) {
    if (kind == *surface.activity) return std::string(name);
  }
  return "lockScreen";
}

std::string cliSurfaceNames() {
  std::string names;
  for (const auto& entry : activityNames) {
    if (!names.empty()) names += ", ";
    names += entry.second;
  }
  for (const platform::WidgetFamily family : platform::allWidgetFamilies) {
    names += ", ";
    names += platform::name(family);
  }
  return names;
}

}  // namespace brindlex::host
