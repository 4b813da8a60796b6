/*
 * Draws one moment of the simulated phone and turns it into the JSON that the simulator's page
 * reads. The drawing half gives one set of drawing settings to the hosted extension, renders the
 * views it hands back as SVG text, and collects them in a frame. The JSON half draws nothing: it
 * writes that frame beside the settings, activity and scene, so both calls need the same ones to
 * agree. A refusal doesn't stop a frame: its message goes into an error field and the rest is
 * still drawn.
 */
#include "host/simulator/simulator_frame.hpp"

#include <algorithm>

#include "host/hosting/coded_value.hpp"
#include "host/hosting/surface_drawing.hpp"
#include "host/render/drawn_svg.hpp"
#include "host/render/other_app_activity.hpp"
#include "host/render/phone_surfaces_svg.hpp"
#include "host/render/surface_svg.hpp"
#include "platform/coder/json_writer.hpp"

namespace brindlex::host {

namespace {

// Leaves `luminanceReduced` at its default; `drawFrame` sets it from the scene.
DrawingSettings drawingSettings(const SimulatorSettings& settings, platform::Date now) {
  DrawingSettings drawing;
  drawing.system = settings.system;
  drawing.locale = platform::Locale{settings.locale};
  drawing.textSize = settings.textSize;
  drawing.now = now;
  return drawing;
}

// The activity's data as the app publishes it, coded: the host decodes and limits it.
std::expected<std::pair<CodedValue, CodedValue>, std::string> codedActivity(const SimulatedActivity& activity) {
  auto attributes = CodedValue::parse(activity.attributes.json);
  // Attributes are parsed first, so when both texts are broken only the attributes' error is
  // reported.
  if (!attributes) return std::unexpected("the coded attributes don't parse: " + attributes.error().message);
  auto state = CodedValue::parse(activity.state);
  if (!state) return std::unexpected("the coded content state doesn't parse: " + state.error().message);
  return std::pair{std::move(*attributes), std::move(*state)};
}

void idList(platform::JsonWriter& json, std::string_view key, const std::vector<std::string>& ids) {
  json.key(key);
  json.beginArray();
  for (const std::string& id : ids) json.string(id);
  json.endArray();
}

void writePhone(platform::JsonWriter& json, const PhoneFrame& frame, const PhoneScene& scene) {
  json.beginObject();
  json.key("standBy");
  json.string(name(scene.standBy));
  json.key("night");
  json.boolean(scene.night);
  json.key("alwaysOn");
  json.boolean(scene.alwaysOn);
  json.key("others");
  json.beginArray();
  for (const RunningOtherApp& running : scene.others) {
    // Looks the running app up among the known ones to get its name. An id not found there writes
    // nothing, so `others` can come out shorter than `scene.others`; the order stays the scene's.
    for (const OtherAppActivity& app : otherAppActivities()) {
      if (app.id != running.id) continue;
      json.beginObject();
      json.key("id");
      json.string(app.id);
      json.key("name");
      json.string(app.name);
      json.key("relevance");
      json.number(running.relevanceScore);
      json.endObject();
    }
  }
  json.endArray();
  idList(json, "lockScreenOrder", frame.lockScreenOrder);
  idList(json, "islandOrder", frame.islandOrder);
  json.endObject();
}

// The page's slots for what the phone draws around the activity, beside the extension's own.
void writePhoneSurfaces(platform::JsonWriter& json, const PhoneFrame& frame) {
  json.key("standBy");
  json.stringOrNull(frame.standBy);
  json.key("islandMinimals");
  json.stringOrNull(frame.islandMinimals);
  json.key("otherCompact");
  json.stringOrNull(frame.otherCompact);
  // Goes over the known apps, not the drawn ones, so that a known app without a drawing still gets
  // its key, with null. The page empties the slot on null.
  for (const OtherAppActivity& app : otherAppActivities()) {
    const auto found = std::ranges::find(frame.otherLockScreens, app.id, &std::pair<std::string, std::string>::first);
    json.key(otherLockScreenSlot(app.id));
    // The explicit optional gives both arms one type. It holds a view into `frame`, not a copy of
    // the SVG.
    json.stringOrNull(found != frame.otherLockScreens.end() ? std::optional<std::string_view>(found->second)
                                                            : std::nullopt);
  }
}

// Each return below comes after `frame.phone` is set, so what surrounds the activity is drawn even
// when there is no activity or its data is refused.
SimulatorFrame drawFrame(const HostedExtension& hosted, const SimulatorSettings& settings,
                         const std::optional<SimulatedActivity>& activity, platform::Date now,
                         const TextMeasurer& measurer, const PhoneScene& scene) {
  DrawingSettings drawing = drawingSettings(settings, now);
  // Has to come before the first `hosted.widget` call: the widget, StandBy and activity views are
  // all asked for with this one `drawing`.
  drawing.luminanceReduced = scene.alwaysOn;
  SimulatorFrame frame;
  // The start-recording widget needs no data, and its placeholder entry is the one a host draws.
  if (auto widget = hosted.widget(settings.family, drawing)) {
    // The "w" starts this drawing's ids; the activity's surfaces use "l", "e", "c" and "m". SVG
    // ids are shared across the whole HTML page, so equal ones would let a drawing pick up
    // another's definitions.
    frame.widget = keptDrawing(renderWidgetSvg(*widget, settings.family, hosted.renderOptions(drawing, measurer, "w")),
                               "widget", frame.cutShort);
  } else {
    frame.widgetError = std::move(widget.error().message);
  }
  std::optional<platform::View> standByWidget;
  if (scene.standBy != StandByMode::off) {
    // StandBy asks for the small family whatever family the settings name. A refusal here only
    // leaves `standByWidget` empty, with no message.
    if (auto widget = hosted.widget(platform::WidgetFamily::systemSmall, drawing)) standByWidget = std::move(*widget);
  }
  // Captures by reference, so it must be called within this function and after `standByWidget` is
  // settled.
  const auto around = [&](const std::optional<OwnActivity>& own) {
    return drawPhoneFrame(scene, own, standByWidget, hosted.renderOptions(drawing, measurer, ""));
  };
  if (!activity) {
    frame.phone = around(std::nullopt);
    return frame;
  }

  auto coded = codedActivity(*activity);
  if (!coded) {
    // The activity's own surfaces stay unset from here, which the JSON gives as null beside this
    // message.
    frame.activityError = coded.error();
    frame.phone = around(std::nullopt);
    return frame;
  }
  // Drawn by its own widget, the one its attributes type names.
  auto presentation = hosted.activity(coded->first.value(), coded->second.value(), drawing, activity->attributes.type);
  if (!presentation) {
    frame.activityError = presentation.error().message;
    frame.phone = around(std::nullopt);
    return frame;
  }
  // Must come before the compact drawing, which asks `frame.phone` whether the island is shared.
  // `OwnActivity` points at the local `presentation`, so it is valid only until this function
  // returns.
  frame.phone =
      around(OwnActivity{&*presentation, activity->relevanceScore.value_or(0), activity->startedAs, activity->ended});
  // Each drawn under the page's slot for it, by which a drawing cut short is said.
  const auto draw = [&](SurfaceKind surface, std::string_view slot, std::string idPrefix) {
    return keptDrawing(
        activitySurfaceSvg(surface, *presentation, hosted.renderOptions(drawing, measurer, std::move(idPrefix))), slot,
        frame.cutShort);
  };
  // Both arms can use the "l" prefix and the same slot name, since a frame gets only one of them.
  frame.lockScreen = scene.alwaysOn
                         ? keptDrawing(renderAlwaysOnLockScreenSvg(presentation->lockScreen,
                                                                   hosted.renderOptions(drawing, measurer, "l")),
                                       "lockScreen", frame.cutShort)
                         : draw(SurfaceKind::lockScreen, "lockScreen", "l");
  // Leaves the three island fields unset, so the page empties those slots.
  if (activity->ended) return frame;
  frame.islandExpanded = draw(SurfaceKind::islandExpanded, "islandExpanded", "e");
  // Sharing the island, ours shows only its minimal presentation, beside the other.
  if (!islandIsShared(frame.phone)) frame.islandCompact = draw(SurfaceKind::islandCompact, "islandCompact", "c");
  frame.islandMinimal = draw(SurfaceKind::islandMinimal, "islandMinimal", "m");
  return frame;
}

}  // namespace

SimulatorFrame renderSimulatorFrame(const HostedExtension& hosted, const SimulatorSettings& settings,
                                    const std::optional<SimulatedActivity>& activity, platform::Date now,
                                    const TextMeasurer& measurer, const PhoneScene& scene) {
  SimulatorFrame frame = drawFrame(hosted, settings, activity, now, measurer, scene);
  // Those around the phone are said after the extension's own surfaces.
  frame.cutShort.insert(frame.cutShort.end(), frame.phone.cutShort.begin(), frame.phone.cutShort.end());
  return frame;
}

std::string simulatorFrameJson(const SimulatorFrame& frame, const SimulatorSettings& settings,
                               const std::optional<SimulatedActivity>& activity, const PhoneState& phone,
                               const PhoneScene& scene) {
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
    // Ended is tested first, so an activity that is both ended and stale is given as "ended".
    json.string(activity->ended ? "ended" : activity->stale ? "stale" : "active");
    json.key("phase");
    json.string(activity->phase);
    json.key("contentState");
    // The coded state goes in as one JSON string, not as nested JSON; the page shows it as text.
    json.string(activity->state);
    json.endObject();
  } else {
    json.null();
  }

  // These keys are the ids of the page's slots: its script reads `surfaces[id]` for each slot, so
  // a key renamed here must be renamed there too.
  json.key("surfaces");
  json.beginObject();
  json.key("widget");
  // Not optional, unlike the surfaces after it: a refused widget is written as an empty string,
  // not null.
  json.string(frame.widget);
  json.key("lockScreen");
  json.stringOrNull(frame.lockScreen);
  json.key("islandExpanded");
  json.stringOrNull(frame.islandExpanded);
  json.key("islandCompact");
  json.stringOrNull(frame.islandCompact);
  json.key("islandMinimal");
  json.stringOrNull(frame.islandMinimal);
  writePhoneSurfaces(json, frame.phone);
  json.endObject();
  json.key("activityError");
  json.stringOrNull(frame.activityError);
  json.key("widgetError");
  json.stringOrNull(frame.widgetError);
  json.key("cutShort");
  json.beginArray();
  for (const std::string& line : frame.cutShort) json.string(line);
  json.endArray();
  json.key("life");
  json.string(phone.life);
  json.key("clockOffset");
  // The page adds this to its own clock: 900 puts the lock time and the running timers 15 minutes
  // ahead.
  json.number(phone.clockOffset);
  json.key("alert");
  if (phone.alert) {
    json.beginObject();
    json.key("title");
    json.string(phone.alert->title);
    json.key("body");
    json.string(phone.alert->body);
    json.endObject();
  } else {
    json.null();
  }
  json.key("phone");
  writePhone(json, frame.phone, scene);
  json.endObject();
  // `take` is called on an rvalue, so this has to be the writer's last use.
  return std::move(json).take();
}

}  // namespace brindlex::host
