/*
 * Turns one surface of a Live Activity into an SVG drawing or into text. Each of the two forms has
 * its own switch over the surface kind, which picks the view, or the island, that the surface
 * shows; a new kind needs a case in both. The text side has a tree and a JSON helper for the
 * expanded and the compact island, and each pair must list the same parts in the same order to
 * stay comparable.
 */
#include "host/hosting/surface_drawing.hpp"

#include "host/render/other_app_activity.hpp"
#include "host/render/surface_svg.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/view/view_dump.hpp"
#include "platform/view/view_json.hpp"
#include "platform/view/view_value_format.hpp"

namespace brindlex::host {

namespace {

using platform::DynamicIsland;
using platform::View;

// The expanded presentation's regions, one after another, in the island dump's form.
std::string expandedTree(const DynamicIsland& island) {
  std::string out;
  // Regions keep the order the island holds them in; the priority is printed but does not sort
  // them.
  for (const auto& region : island.expanded().regions) {
    out += "region(";
    out += platform::name(region.position);
    out += ", priority: ";
    platform::dump_format::appendShortestNumber(out, region.priority);
    out += ")\n";
    platform::appendDump(out, region.content, 1);
  }
  return out;
}

std::string expandedJson(const DynamicIsland& island) {
  // The array is opened before the loop, so an island without regions still gives valid JSON: an
  // empty array and a newline.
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
  return std::move(json).take() + "\n";
}

std::string compactTree(const DynamicIsland& island) {
  // Both headings are written whatever the ends hold, so an empty end still shows which one it is.
  std::string out = "compactLeading\n";
  platform::appendDump(out, island.compactLeading(), 1);
  out += "compactTrailing\n";
  platform::appendDump(out, island.compactTrailing(), 1);
  return out;
}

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

}  // namespace

platform::DynamicIsland withCompactEndOnly(const platform::DynamicIsland& island, bool leading) {
  // An island is built from all four of its parts, so the expanded and minimal ones are passed
  // through unchanged. With `leading` true the trailing end becomes an empty view, with false the
  // leading one.
  return platform::DynamicIsland(island.expanded(), leading ? island.compactLeading() : platform::View(),
                                 leading ? platform::View() : island.compactTrailing(), island.minimal());
}

DrawnSvg activitySurfaceSvg(SurfaceKind surface, const platform::ActivityPresentation& presentation,
                            const RenderOptions& options, const PhoneSurroundings& surroundings) {
  const DynamicIsland& island = presentation.dynamicIsland;
  // Taken before the switch, so the list needs at least one entry whichever surface is asked for.
  const OtherAppActivity& other = otherAppActivities().front();
  switch (surface) {
    // The order of the arguments decides the places: the first activity is the attached one, the
    // second the detached one. Ours therefore comes first here and second in the next case.
    case SurfaceKind::islandMinimalAttached: return renderIslandMinimalsSvg(&island, &other, options);
    case SurfaceKind::islandMinimalDetached: return renderIslandMinimalsSvg(&other, &island, options);
    // Only the two StandBy cases read `surroundings`; for the other surfaces it has no effect.
    case SurfaceKind::standByFullScreen:
      return renderStandByFullScreenSvg(presentation.lockScreen, surroundings.light, options);
    case SurfaceKind::standBySmall:
      return renderStandByWidgetsSvg(&island, surroundings.standByWidget.value_or(platform::View()), surroundings.light,
                                     options);
    case SurfaceKind::alwaysOnLockScreen: return renderAlwaysOnLockScreenSvg(presentation.lockScreen, options);
    case SurfaceKind::widget: return {};
    case SurfaceKind::lockScreen: return renderLockScreenSvg(presentation.lockScreen, options);
    case SurfaceKind::islandExpanded: return renderExpandedIslandSvg(island, options);
    case SurfaceKind::islandCompact: return renderCompactIslandSvg(island, options);
    case SurfaceKind::islandCompactLeading: return renderCompactIslandSvg(withCompactEndOnly(island, true), options);
    case SurfaceKind::islandCompactTrailing: return renderCompactIslandSvg(withCompactEndOnly(island, false), options);
    case SurfaceKind::islandMinimal: return renderMinimalIslandSvg(island, options);
  }
  return {};
}

std::string viewText(const View& view, OutputFormat format) {
  // The JSON form gets its closing newline here, while the dump is returned exactly as `dump`
  // wrote it.
  return format == OutputFormat::json ? platform::toJson(view) + "\n" : platform::dump(view);
}

std::string activitySurfaceText(SurfaceKind surface, const platform::ActivityPresentation& presentation,
                                OutputFormat format) {
  const DynamicIsland& island = presentation.dynamicIsland;
  // Any format but json counts as a tree, svg included, which matches the choice `viewText` makes.
  const bool tree = format != OutputFormat::json;
  switch (surface) {
    case SurfaceKind::widget: return {};
    case SurfaceKind::lockScreen: return viewText(presentation.lockScreen, format);
    case SurfaceKind::islandExpanded: return tree ? expandedTree(island) : expandedJson(island);
    case SurfaceKind::islandCompact: return tree ? compactTree(island) : compactJson(island);
    case SurfaceKind::islandCompactLeading: return viewText(island.compactLeading(), format);
    case SurfaceKind::islandCompactTrailing: return viewText(island.compactTrailing(), format);
    case SurfaceKind::islandMinimal:
    case SurfaceKind::islandMinimalAttached:
    case SurfaceKind::islandMinimalDetached:
    // These four give the same text, since only our minimal view is written: the other app's
    // activity, the side ours takes and the widget beside it in StandBy appear only in the
    // drawing.
    case SurfaceKind::standBySmall: return viewText(island.minimal(), format);
    case SurfaceKind::standByFullScreen:
    // The same text as for the plain Lock Screen when given the same presentation; StandBy's light
    // is not part of it.
    case SurfaceKind::alwaysOnLockScreen: return viewText(presentation.lockScreen, format);
  }
  return {};
}

}  // namespace brindlex::host
