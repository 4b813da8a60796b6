#include "host/cli/cli_surface.hpp"

#include <array>
#include <utility>

namespace brindlex::host {

namespace {

using Kind = CliSurface::Kind;

constexpr std::array<std::pair<Kind, std::string_view>, 6> activityNames{{
    {Kind::lockScreen, "lockScreen"},
    {Kind::expanded, "expanded"},
    {Kind::compact, "compact"},
    {Kind::compactLeading, "compactLeading"},
    {Kind::compactTrailing, "compactTrailing"},
    {Kind::minimal, "minimal"},
}};

}  // namespace

std::expected<CliSurface, CliError> parseCliSurface(std::string_view text) {
  for (const auto& [kind, name] : activityNames) {
    if (name == text) return CliSurface{kind};
  }
  if (auto family = platform::widgetFamilyNamed(text)) return CliSurface{Kind::widget, *family};
  return std::unexpected(CliError::usage("error: \"" + std::string(text) + "\" is not a surface (expected one of " +
                                         cliSurfaceNames() + ")"));
}

std::string cliSurfaceName(const CliSurface& surface) {
  if (surface.kind == Kind::widget) return std::string(platform::name(surface.family));
  for (const auto& [kind, name] : activityNames) {
    if (kind == surface.kind) return std::string(name);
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
