#pragma once

#include <expected>
#include <istream>
#include <optional>
#include <string>

#include "host/cli/cli_surface.hpp"
#include "host/cli/render_settings.hpp"
#include "host/error/host_error.hpp"
#include "host/hosting/hosted_extension.hpp"
#include "host/hosting/surface_drawing.hpp"

namespace brindlex::host {

/// The recording title drawn when none is given.
inline constexpr std::string_view defaultRecordingTitle = "Voice memo";

/// `brindlex-host render SURFACE --state JSON|@FILE [options]`.
struct RenderRequest {
  Surface surface;
  /// The content state as JSON (bare, or a push payload carrying one), or "@FILE" to read it
  /// from a file ("@-": standard input). Required for Live Activity surfaces; widgets take none.
  std::optional<std::string> state;
  /// The recording's title; Live Activity surfaces only.
  std::optional<std::string> title;
  OutputFormat format = OutputFormat::tree;
  /// StandBy in night mode: only for the surfaces that have one.
  bool night = false;
  DrawingSettings settings;
};

/// What the command prints on success: the surface in the requested form.
[[nodiscard]] std::expected<std::string, HostError> runRender(const HostedExtension& extension,
                                                              const RenderRequest& request,
                                                              std::istream& standardInput);

/// "tree", "json" or "svg".
[[nodiscard]] std::expected<OutputFormat, HostError> parseOutputFormat(std::string_view text);

}  // namespace brindlex::host
