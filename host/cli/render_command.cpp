#include "host/cli/render_command.hpp"

#include "extension/model/activity_json.hpp"
#include "host/cli/activity_data.hpp"
#include "host/cli/activity_input.hpp"
#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {

namespace {

std::expected<std::string, CliError> stateText(const std::string& argument, std::istream& standardInput) {
  if (argument.starts_with('@')) return readActivityData(std::string_view(argument).substr(1), standardInput);
  if (auto size = checkActivityDataSize(argument, "--state"); !size) return std::unexpected(std::move(size.error()));
  return argument;
}

std::expected<std::string, CliError> renderActivity(const RenderRequest& request, std::istream& standardInput) {
  if (!request.state) {
    return std::unexpected(CliError::usage("error: " + cliSurfaceName(request.surface) +
                                           " needs --state (JSON, or @FILE to read it from a file)"));
  }
  auto text = stateText(*request.state, standardInput);
  if (!text) return std::unexpected(std::move(text.error()));
  auto state = decodeContentStateData(*text);
  if (!state) return std::unexpected(decodingFailure(state.error()));

  const ActivitySnapshot activity{{request.title.value_or(std::string(defaultRecordingTitle))}, *state};
  if (auto size = checkActivitySize(activity); !size) return std::unexpected(std::move(size.error()));

  if (request.format != OutputFormat::svg) {
    return activitySurfaceOutput(request.surface.kind, activity, request.format, request.settings, nullptr);
  }
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return std::unexpected(CliError::data("error: " + measurer.error().message()));
  return activitySurfaceOutput(request.surface.kind, activity, request.format, request.settings, &*measurer);
}

std::expected<std::string, CliError> renderWidget(const RenderRequest& request) {
  const std::string family = cliSurfaceName(request.surface);
  if (request.state) return std::unexpected(CliError::usage("error: " + family + " is a widget; it takes no --state"));
  if (request.title) return std::unexpected(CliError::usage("error: " + family + " is a widget; it takes no --title"));
  if (request.format != OutputFormat::svg) {
    return widgetOutput(request.surface.family, request.format, request.settings, nullptr);
  }
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return std::unexpected(CliError::data("error: " + measurer.error().message()));
  return widgetOutput(request.surface.family, request.format, request.settings, &*measurer);
}

}  // namespace

std::expected<OutputFormat, CliError> parseOutputFormat(std::string_view text) {
  if (text == "tree") return OutputFormat::tree;
  if (text == "json") return OutputFormat::json;
  if (text == "svg") return OutputFormat::svg;
  return std::unexpected(
      CliError::usage("error: --format: \"" + std::string(text) + "\" is not a format (expected tree, json or svg)"));
}

std::expected<void, CliError> checkActivitySize(const ActivitySnapshot& activity) {
  auto attributes = encodeJson(activity.attributes);
  if (!attributes)
    return std::unexpected(CliError::data("error: cannot encode the title: " + attributes.error().message));
  auto state = encodeJson(activity.state);
  if (!state) return std::unexpected(CliError::data("error: cannot encode the state: " + state.error().description()));
  const std::size_t size = attributes->size() + state->size();
  if (size <= activityDataLimit) return {};
  return std::unexpected(CliError::data("error: the title and content state come to " + std::to_string(size) +
                                        " bytes in coded form; activity data may be at most 4 KB"));
}

std::expected<std::string, CliError> runRender(const RenderRequest& request, std::istream& standardInput) {
  return request.surface.isActivity() ? renderActivity(request, standardInput) : renderWidget(request);
}

}  // namespace brindlex::host
