/*
 * Builds the extension's own views for one surface and turns them into a view tree, JSON or SVG.
 * For a Live Activity, the Lock Screen is a single view, while the other surfaces come from a
 * DynamicIsland that islandSvg or islandText takes apart; the start widget has a function of its
 * own. The caller supplies the text measurer and the id prefix, which matter only to SVG. JSON and
 * SVG results get their final line break here, while trees are passed on as the dump functions
 * wrote them.
 */
#include "host/cli/surface_output.hpp"

#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "extension/localization/extension_bundle.hpp"
#include "extension/start_widget/start_recording_entry.hpp"
#include "extension/start_widget/start_recording_widget.hpp"
#include "host/render/render_options.hpp"
#include "host/render/surface_svg.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/view/custom_view.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view_dump.hpp"
#include "platform/view/view_json.hpp"
#include "platform/view/view_value_format.hpp"

namespace brindlex::host {

namespace {

using Kind = CliSurface::Kind;
using platform::DynamicIsland;
using platform::View;

// Views see only the system, the family and the locale. Text size, device and moment reach a
// drawing through renderOptions instead, so they have no effect on which views are built.
platform::Environment environmentFor(const RenderSettings& settings, platform::WidgetFamily family) {
  return platform::Environment{settings.system, family, settings.locale};
}

// The options hold plain pointers to the measurer and the bundle and own neither, so the caller
// must keep the measurer alive until the drawing is done.
RenderOptions renderOptions(const RenderSettings& settings, const TextMeasurer* measurer, const std::string& idPrefix) {
  RenderOptions options;
  options.device = settings.device;
  options.textSize = settings.textSize;
  options.locale = settings.locale;
  options.bundle = &extensionBundle();
  options.now = settings.now;
  options.measurer = measurer;
  options.idPrefix = idPrefix;
  return options;
}

std::string treeOf(const View& view) { return platform::dump(view); }

std::string jsonOf(const View& view) { return platform::toJson(view) + "\n"; }

// The expanded presentation's regions, one after another, in the island dump's form.
std::string expandedTree(const DynamicIsland& island) {
  std::string out;
  // Each region prints a line "region(NAME, priority: N)" and, one level deeper, its content. The
  // regions keep the island's order, and an island without any gives an empty text.
  for (const auto& region : island.expanded().regions) {
    out += "region(";
    out += platform::name(region.position);
    out += ", priority: ";
    platform::dump_format::appendNumber(out, region.priority);
    out += ")\n";
    platform::appendDump(out, region.content, 1);
  }
  return out;
}

// Holds the same facts as expandedTree, as an array with one object for each region. An island
// without regions gives an empty array.
std::string expandedJson(const DynamicIsland& island) {
  platform::JsonWriter json;
  json.beginArray();
  for (const auto& region : island.expanded().regions) {
    json.beginObject();
    json.key("position");
    json.string(platform::name(region.position));
    json.key("priority");
    platform::json_format::writeNumber(json, region.priority);
    json.key("content");
    platform::writeJson(json, region.content);
    json.endObject();
  }
  json.endArray();
  // The finished writer gives up its text here and is not used again, hence the move.
  return std::move(json).take() + "\n";
}

// The two ends are separate views, so each gets a label line with its content one level below;
// without the labels a reader could not tell where the first end stops.
std::string compactTree(const DynamicIsland& island) {
  std::string out = "compactLeading\n";
  platform::appendDump(out, island.compactLeading(), 1);
  out += "compactTrailing\n";
  platform::appendDump(out, island.compactTrailing(), 1);
  return out;
}

// The labels of compactTree become the keys of one object here.
std::string compactJson(const DynamicIsland& island) {
  platform::JsonWriter json;
  json.beginObject();
  json.key("compactLeading");
  platform::writeJson(json, island.compactLeading());
  json.key("compactTrailing");
  platform::writeJson(json, island.compactTrailing());
  json.endObject();
  return std::move(json).take() + "\n";
}

// The island with only one end of the compact pill filled, to draw that end alone in its place.
DynamicIsland withCompactEnd(const DynamicIsland& island, bool leading) {
  // With leading true, the leading view stays and the trailing one becomes an empty View; with
  // false it is the other way round. The expanded and minimal presentations are carried over
  // unchanged.
  return DynamicIsland(island.expanded(), leading ? island.compactLeading() : View(),
                       leading ? View() : island.compactTrailing(), island.minimal());
}

std::string islandSvg(Kind surface, const DynamicIsland& island, const RenderOptions& options) {
  switch (surface) {
    case Kind::expanded: return renderExpandedIslandSvg(island, options);
    case Kind::compact: return renderCompactIslandSvg(island, options);
    // A single end goes through the same renderer as the whole pill, with the other end emptied
    // first, so that it keeps its place.
    case Kind::compactLeading: return renderCompactIslandSvg(withCompactEnd(island, true), options);
    case Kind::compactTrailing: return renderCompactIslandSvg(withCompactEnd(island, false), options);
    case Kind::minimal: return renderMinimalIslandSvg(island, options);
    // These two are not parts of the island and give an empty text. Naming them instead of writing
    // a default lets a compiler warn when a new kind is not handled.
    case Kind::lockScreen:
    case Kind::widget: break;
  }
  return {};
}

// Every format other than tree is written as JSON, so SVG must be dealt with before this call, as
// activitySurfaceOutput does.
std::string islandText(Kind surface, const DynamicIsland& island, OutputFormat format) {
  const bool tree = format == OutputFormat::tree;
  switch (surface) {
    case Kind::expanded: return tree ? expandedTree(island) : expandedJson(island);
    case Kind::compact: return tree ? compactTree(island) : compactJson(island);
    // A single end prints as a bare view, without the label that the compact form puts in front of
    // it.
    case Kind::compactLeading: return tree ? treeOf(island.compactLeading()) : jsonOf(island.compactLeading());
    case Kind::compactTrailing: return tree ? treeOf(island.compactTrailing()) : jsonOf(island.compactTrailing());
    case Kind::minimal: return tree ? treeOf(island.minimal()) : jsonOf(island.minimal());
    case Kind::lockScreen:
    case Kind::widget: break;
  }
  return {};
}

}  // namespace

std::string activitySurfaceOutput(Kind surface, const ActivitySnapshot& activity, OutputFormat format,
                                  const RenderSettings& settings, const TextMeasurer* measurer,
                                  const std::string& idPrefix) {
  const auto configuration = RecordingLiveActivityWidget{}.body();
  const RecordingLiveActivityWidget::Configuration::Context context{activity.attributes, activity.state};
  // The environment asks for a widget family, and each activity surface gets the same one,
  // whichever is drawn.
  const platform::Environment environment = environmentFor(settings, platform::WidgetFamily::systemSmall);

  // The Lock Screen is settled first, so no island is built for it.
  if (surface == Kind::lockScreen) {
    const View view = configuration.lockScreen(context, environment);
    switch (format) {
      case OutputFormat::tree: return treeOf(view);
      case OutputFormat::json: return jsonOf(view);
      case OutputFormat::svg: return renderLockScreenSvg(view, renderOptions(settings, measurer, idPrefix)) + "\n";
    }
  }
  // The whole island is built even when one part is wanted; the part is picked out afterwards.
  const DynamicIsland island = configuration.dynamicIsland(context, environment);
  if (format == OutputFormat::svg)
    return islandSvg(surface, island, renderOptions(settings, measurer, idPrefix)) + "\n";
  return islandText(surface, island, format);
}

// For an SVG, settings.now is used twice: as the moment of the entry and, through renderOptions,
// as the moment of the drawing, so the two agree.
std::string widgetOutput(platform::WidgetFamily family, OutputFormat format, const RenderSettings& settings,
                         const TextMeasurer* measurer, const std::string& idPrefix) {
  // As the host does: the configuration's content for an entry made now, in the family drawn.
  const View view =
      StartRecordingWidget{}.body().content(StartRecordingEntry{settings.now}, environmentFor(settings, family));
  switch (format) {
    case OutputFormat::tree: return treeOf(view);
    case OutputFormat::json: return jsonOf(view);
    case OutputFormat::svg: return renderWidgetSvg(view, family, renderOptions(settings, measurer, idPrefix)) + "\n";
  }
  // Reached only when format holds none of the three values above.
  return {};
}

}  // namespace brindlex::host
