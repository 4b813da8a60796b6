/*
 * Answers one render request with the text to print: a view tree, its JSON form or an SVG.
 * runRender chooses the widget path or the Live Activity path by the surface's kind, and both
 * refuse options that do not fit the surface before they ask the extension for a view. Tree and
 * JSON results return before a text measurer is opened, so a failure to open one can stop only an
 * SVG. Nothing is kept between calls, and a failure at any step travels up as a HostError in place
 * of the text.
 */
#include "host/cli/render_command.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "host/cli/activity_data.hpp"
#include "host/cli/activity_input.hpp"
#include "host/cli/coded_activity.hpp"
#include "host/cli/preview_matrix.hpp"
#include "host/layout/layout_result.hpp"
#include "host/render/surface_svg.hpp"
#include "host/surface/surface_table.hpp"
#include "host/text/freetype_measurer.hpp"
#include "host/web/sha256.hpp"

namespace brindlex::host {

namespace {

// A leading '@' is cut off and the rest goes to readActivityData, so "@state.json" passes on
// "state.json" and "@-" passes on "-". Anything else is the state itself, and its size is checked
// before it is handed back.
std::expected<std::string, HostError> stateText(const std::string& argument, std::istream& standardInput) {
  if (argument.starts_with('@')) return readActivityData(std::string_view(argument).substr(1), standardInput);
  if (auto size = checkActivityInputSize(argument, "--state"); !size) return std::unexpected(std::move(size.error()));
  return argument;
}

// The start of every id in one output (its clips, filters): "r", eight hex digits of a digest
// of all the drawing depends on, and "-". Two different outputs pasted into one page keep their
// clipping apart; equal ones hold equal definitions.
std::string outputIdPrefix(const RenderRequest& request, std::string_view state) {
  const DrawingSettings& settings = request.settings;
  std::string inputs;
  for (const std::string& part :
       {cliSurfaceName(request.surface), std::string(state), request.title.value_or(std::string()),
        settings.system.toString(), settings.locale.identifier, std::string(shortName(settings.textSize)),
        std::string(deviceName(settings.device)), std::to_string(settings.now.secondsSinceReferenceDate)}) {
    inputs += part;
    // The null character ends each part, so that text moving from one part to the next changes the
    // digest. Without it, state "a" with title "bc" and state "ab" with title "c" would both add
    // "abc".
    inputs += '\0';
  }
  // Nothing follows this last part, so it needs no separator.
  if (request.night) inputs += "night";
  const std::array<std::uint8_t, 32> digest = sha256(inputs);
  static constexpr char hex[] = "0123456789abcdef";
  std::string prefix = "r";
  // Four bytes give two digits each, high half first: the byte 0x3f adds "3f". The prefix is
  // therefore ten characters long. The "r" in front matters because an XML id cannot start with a
  // digit, which a digest may.
  for (std::size_t i = 0; i < 4; ++i) {
    prefix += hex[digest[i] >> 4];
    prefix += hex[digest[i] & 0xf];
  }
  prefix += '-';
  return prefix;
}

// The measurer's own error becomes a data error here, so both render paths report a failed opening
// alike.
std::expected<FreeTypeMeasurer, HostError> openMeasurer() {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return std::unexpected(HostError::data("", measurer.error().message()));
  return std::move(*measurer);
}

// A drawing that leaves views out is no picture of the surface: refused, naming where it stops.
std::expected<std::string, HostError> wholeDrawing(DrawnSvg drawn, const Surface& surface) {
  if (drawn.tooDeep) return std::unexpected(HostError::data(cliSurfaceName(surface), describe(*drawn.tooDeep)));
  drawn.svg += '\n';
  // The move has to be spelled out: a member of a local object is not moved by a plain return, and
  // the whole drawing would be copied.
  return std::move(drawn.svg);
}

// The surface's own limits: the first system that shows it, and night mode only where it has one.
std::expected<void, HostError> checkSurfaceSettings(const RenderRequest& request) {
  const SurfaceDescription& row = describe(request.surface.kind);
  const std::string name = cliSurfaceName(request.surface);
  // A surface that starts with 17.0 is refused on 16.4 and accepted on 17.0 itself.
  if (!request.settings.system.isAtLeast(row.since)) {
    return std::unexpected(HostError::usage(
        "", name + " shows from iOS " + row.since.toString() + " on, not on " + request.settings.system.toString()));
  }
  if (request.night && !row.hasNightMode) {
    return std::unexpected(HostError::usage("", name + " has no night mode; --night is for StandBy's surfaces"));
  }
  return {};
}

// Each step returns at its first failure, and the order decides which mistake is named. The
// surface's limits and a missing --state are reported before standard input is touched, and the
// state must be readable before the extension is asked to draw.
std::expected<std::string, HostError> renderActivity(const HostedExtension& extension, const RenderRequest& request,
                                                     std::istream& standardInput) {
  if (auto checked = checkSurfaceSettings(request); !checked) return std::unexpected(std::move(checked.error()));
  if (!request.state) {
    return std::unexpected(HostError::usage(
        "", cliSurfaceName(request.surface) + " needs --state (JSON, or @FILE to read it from a file)"));
  }
  auto text = stateText(*request.state, standardInput);
  if (!text) return std::unexpected(std::move(text.error()));
  auto data = ActivityData::read(*text);
  if (!data) return std::unexpected(std::move(data.error()));
  auto state = data->contentState();
  if (!state) return std::unexpected(std::move(state.error()));
  // The attributes come from the title alone. From the data given with --state only the content
  // state is used.
  auto attributes = codedAttributes(extension, request.title.value_or(std::string(defaultRecordingTitle)));
  if (!attributes) return std::unexpected(std::move(attributes.error()));

  const HostedExtension& hosted = extension;
  const SurfaceKind surface = request.surface.kind;
  const SurfaceDescription& row = describe(surface);
  // The settings are copied because the request is constant and the reduced luminance follows from
  // the surface, not from an option.
  DrawingSettings settings = request.settings;
  settings.luminanceReduced = row.luminanceReduced;
  auto presentation = hosted.activity(attributes->value(), state->value, settings);
  // The content state's path goes along with the failure, which the widget's failure below has no
  // use for.
  if (!presentation) return std::unexpected(hostedFailure(presentation.error(), state->path));
  // The text forms need neither the neighbouring widget nor a measurer, so they leave before
  // either is prepared.
  if (request.format != OutputFormat::svg) return activitySurfaceText(surface, *presentation, request.format);
  PhoneSurroundings surroundings{request.night ? StandByLight::night : StandByLight::day, std::nullopt};
  // Only this surface is drawn beside a widget. The widget is built with the copied settings, so
  // it gets the same reduced luminance as the activity.
  if (surface == SurfaceKind::standBySmall) {
    auto widget = hosted.widget(platform::WidgetFamily::systemSmall, settings);
    if (!widget) return std::unexpected(hostedFailure(widget.error()));
    surroundings.standByWidget = std::move(*widget);
  }
  auto measurer = openMeasurer();
  if (!measurer) return std::unexpected(std::move(measurer.error()));
  // The id prefix is taken from the state text as it was read, not from the decoded state, so the
  // same state with other spacing gets other ids.
  return wholeDrawing(
      activitySurfaceSvg(surface, *presentation,
                         hosted.renderOptions(settings, *measurer, outputIdPrefix(request, *text)), surroundings),
      request.surface);
}

// The activity options are refused rather than ignored. When several are given, the first in the
// order --night, --state, --title is the one named.
std::expected<std::string, HostError> renderWidget(const HostedExtension& extension, const RenderRequest& request) {
  const std::string family = cliSurfaceName(request.surface);
  if (request.night) return std::unexpected(HostError::usage("", family + " is a widget; it takes no --night"));
  if (request.state) return std::unexpected(HostError::usage("", family + " is a widget; it takes no --state"));
  if (request.title) return std::unexpected(HostError::usage("", family + " is a widget; it takes no --title"));
  const HostedExtension& hosted = extension;
  // Only what the widget declares: a phone never shows it in any other family.
  const std::vector<platform::WidgetFamily> declared = hosted.widgetFamilies();
  if (std::ranges::find(declared, request.surface.family) == declared.end()) {
    std::string names;
    for (std::size_t i = 0; i < declared.size(); ++i) {
      // Joins the names as a sentence would: three families a, b and c become "a, b and c",
      // because only the last one, where i + 1 equals the size, gets " and ".
      if (i > 0) names += i + 1 == declared.size() ? " and " : ", ";
      names += platform::name(declared[i]);
    }
    return std::unexpected(
        HostError::usage("", family + ": the widget does not declare this family; it declares " + names));
  }
  auto view = hosted.widget(request.surface.family, request.settings);
  if (!view) return std::unexpected(hostedFailure(view.error()));
  if (request.format != OutputFormat::svg) return viewText(*view, request.format);
  auto measurer = openMeasurer();
  if (!measurer) return std::unexpected(std::move(measurer.error()));
  return wholeDrawing(renderWidgetSvg(*view, request.surface.family,
                                      hosted.renderOptions(request.settings, *measurer, outputIdPrefix(request, ""))),
                      request.surface);
}

}  // namespace

// The spelling must match exactly: "SVG" is refused.
std::expected<OutputFormat, HostError> parseOutputFormat(std::string_view text) {
  if (text == "tree") return OutputFormat::tree;
  if (text == "json") return OutputFormat::json;
  if (text == "svg") return OutputFormat::svg;
  return std::unexpected(
      HostError::usage("--format", "\"" + std::string(text) + "\" is not a format (expected tree, json or svg)"));
}

// The input stream is handed only to the Live Activity path, so rendering a widget never consumes
// standard input.
std::expected<std::string, HostError> runRender(const HostedExtension& extension, const RenderRequest& request,
                                                std::istream& standardInput) {
  return request.surface.kind == SurfaceKind::widget ? renderWidget(extension, request)
                                                     : renderActivity(extension, request, standardInput);
}

}  // namespace brindlex::host
