#include "host/simulator/simulator_frame.hpp"

#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "extension/localization/extension_bundle.hpp"
#include "extension/model/activity_json.hpp"
#include "extension/model/phase.hpp"
#include "extension/start_widget/start_recording_entry.hpp"
#include "extension/start_widget/start_recording_widget.hpp"
#include "host/render/render_options.hpp"
#include "host/render/surface_svg.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/view/environment.hpp"

namespace brindlex::host {

namespace {

RenderOptions renderOptions(const SimulatorSettings& settings, platform::Date now, const TextMeasurer& measurer,
                            std::string idPrefix) {
  RenderOptions options;
  options.textSize = settings.textSize;
  options.locale = platform::Locale{settings.locale};
  options.bundle = &extensionBundle();
  options.now = now;
  options.measurer = &measurer;
  options.idPrefix = std::move(idPrefix);
  return options;
}

void optionalString(platform::JsonWriter& json, std::string_view key, const std::optional<std::string>& value) {
  json.key(key);
  if (value) {
    json.string(*value);
  } else {
    json.null();
  }
}

}  // namespace

SimulatorFrame renderSimulatorFrame(const SimulatorSettings& settings, const std::optional<SimulatedActivity>& activity,
                                    platform::Date now, const TextMeasurer& measurer) {
  const platform::Environment environment{settings.system, settings.family, platform::Locale{settings.locale}};
  SimulatorFrame frame;
  // As the host does: the configuration's content for an entry made now, in the family drawn.
  const platform::View widget = StartRecordingWidget{}.body().content(StartRecordingEntry{now}, environment);
  frame.widget = renderWidgetSvg(widget, settings.family, renderOptions(settings, now, measurer, "w"));
  if (!activity) return frame;

  const auto configuration = RecordingLiveActivityWidget{}.body();
  const RecordingLiveActivityWidget::Configuration::Context context{activity->attributes, activity->state};
  frame.lockScreen =
      renderLockScreenSvg(configuration.lockScreen(context, environment), renderOptions(settings, now, measurer, "l"));
  if (activity->ended) return frame;
  const platform::DynamicIsland island = configuration.dynamicIsland(context, environment);
  frame.islandExpanded = renderExpandedIslandSvg(island, renderOptions(settings, now, measurer, "e"));
  frame.islandCompact = renderCompactIslandSvg(island, renderOptions(settings, now, measurer, "c"));
  frame.islandMinimal = renderMinimalIslandSvg(island, renderOptions(settings, now, measurer, "m"));
  return frame;
}

std::string codedContentState(const ContentState& state) {
  auto coded = encodeJson(state);
  if (!coded) return "(not codable: " + coded.error().description() + ")";
  return std::move(*coded);
}

std::string simulatorFrameJson(const SimulatorFrame& frame, const SimulatorSettings& settings,
                               const std::optional<SimulatedActivity>& activity) {
  platform::JsonWriter json;
  json.beginObject();
  json.key("settings");
  json.beginObject();
  json.key("textSize");
  json.string(shortName(settings.textSize));
  json.key("locale");
  json.string(settings.locale);
  json.key("family");
  json.string(platform::name(settings.family));
  json.key("system");
  json.string(settings.system.toString());
  json.endObject();

  json.key("activity");
  if (activity) {
    json.beginObject();
    json.key("title");
    json.string(activity->attributes.title);
    json.key("status");
    json.string(activity->ended ? "ended" : "active");
    json.key("phase");
    json.string(rawValue(activity->state.phase));
    json.key("contentState");
    json.string(codedContentState(activity->state));
    json.endObject();
  } else {
    json.null();
  }

  json.key("surfaces");
  json.beginObject();
  json.key("widget");
  json.string(frame.widget);
  optionalString(json, "lockScreen", frame.lockScreen);
  optionalString(json, "islandExpanded", frame.islandExpanded);
  optionalString(json, "islandCompact", frame.islandCompact);
  optionalString(json, "islandMinimal", frame.islandMinimal);
  json.endObject();
  json.endObject();
  return std::move(json).take();
}

}  // namespace brindlex::host
