/*
 * Turns the surface names typed on the command line into `Surface` values and back, and lists them
 * for messages. The surface table and the platform's widget families are the two sources of names,
 * so parsing, naming and listing must keep treating both alike.
 */
#include "host/cli/cli_surface.hpp"

#include "host/surface/surface_table.hpp"

namespace brindlex::host {

std::expected<Surface, HostError> parseCliSurface(std::string_view text) {
  for (const SurfaceDescription& surface : surfaceTable()) {
    // A row without a command line name is skipped, so an empty `text` can't select it.
    if (!surface.cliName.empty() && surface.cliName == text) return Surface{surface.kind};
  }
  if (auto family = platform::widgetFamilyNamed(text)) return Surface{SurfaceKind::widget, *family};
  return std::unexpected(HostError::usage(
      "", "\"" + std::string(text) + "\" is not a surface (expected one of " + cliSurfaceNames() + ")"));
}

std::string cliSurfaceName(const Surface& surface) {
  // The kind alone doesn't tell one widget from another, so the family supplies the name.
  if (surface.kind == SurfaceKind::widget) return std::string(platform::name(surface.family));
  return std::string(describe(surface.kind).cliName);
}

std::string cliSurfaceNames() {
  std::string names;
  for (const SurfaceDescription& surface : surfaceTable()) {
    if (surface.cliName.empty()) continue;
    if (!names.empty()) names += ", ";
    names += surface.cliName;
  }
  for (const platform::WidgetFamily family : platform::allWidgetFamilies) {
    // The separator goes in unconditionally here, which relies on the table having given at least
    // one name.
    names += ", ";
    names += platform::name(family);
  }
  return names;
}

}  // namespace brindlex::host
