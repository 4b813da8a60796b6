#include "host/simulator/phone_frame.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/layout/layout_result.hpp"
#include "host/render/drawn_svg.hpp"
#include "host/render/other_app_activity.hpp"
#include "host/render/phone_surfaces_svg.hpp"
#include "host/render/render_options.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::host {

namespace {

// The stand-in with `id` at its running relevance; absent when the host has none of that id.
std::optional<OtherAppActivity> otherApp(const RunningOtherApp& running) {
  for (const OtherAppActivity& app : otherAppActivities()) {
    if (app.id != running.id) continue;
    OtherAppActivity shown = app;
    shown.relevanceScore = running.relevanceScore;
    return shown;
  }
  return std::nullopt;
}

RenderOptions withPrefix(const RenderOptions& options, std::string prefix) {
  RenderOptions out = options;
  out.idPrefix = std::move(prefix);
  return out;
}

}  // namespace

PhoneFrame drawPhoneFrame(const PhoneScene& scene, const std::optional<OwnActivity>& own,
                          const std::optional<platform::View>& smallWidget, const RenderOptions& options) {
  std::vector<OtherAppActivity> others;
  std::vector<ShownActivity> shown;
  for (const RunningOtherApp& running : scene.others) {
    // An unknown id is skipped and appears in neither order.
    if (auto app = otherApp(running)) {
      // Must come before the move below, which empties `app`.
      shown.push_back({app->id, app->relevanceScore, running.startedAs, false});
      others.push_back(std::move(*app));
    }
  }
  if (own) shown.push_back({std::string(ownActivityId), own->relevanceScore, own->startedAs, own->ended});
  shown = byRelevance(std::move(shown));

  // The pointers lead into `others`, which must not grow or be reordered from here on.
  const auto otherOf = [&](const std::string& id) -> const OtherAppActivity* {
    const auto found = std::ranges::find(others, id, &OtherAppActivity::id);
    return found != others.end() ? &*found : nullptr;
  };
  const platform::DynamicIsland* ownIsland = own ? &own->presentation->dynamicIsland : nullptr;
  const auto inIsland = [&](const ShownActivity& activity) -> IslandActivity {
    if (activity.id == ownActivityId) return ownIsland;
    return otherOf(activity.id);
  };

  PhoneFrame frame;
  // Holds pointers into `shown`, so that list must stay as it is until the island is drawn.
  std::vector<const ShownActivity*> island;
  for (const ShownActivity& activity : shown) {
    frame.lockScreenOrder.push_back(activity.id);
    if (!activity.ended) {
      island.push_back(&activity);
      frame.islandOrder.push_back(activity.id);
    }
    if (const OtherAppActivity* other = otherOf(activity.id)) {
      frame.otherLockScreens.emplace_back(
          other->id, renderOtherAppLockScreenSvg(*other, withPrefix(options, "o" + other->id + "-")).svg);
    }
  }
  const StandByLight light = scene.night ? StandByLight::night : StandByLight::day;
  const bool ownShown = own && !own->ended;
  // Full screen shows the own activity even after it ended. Without one, this mode falls through
  // to the widgets, where an ended activity is passed as null.
  if (scene.standBy == StandByMode::fullScreen && own) {
    frame.standBy =
        keptDrawing(renderStandByFullScreenSvg(own->presentation->lockScreen, light, withPrefix(options, "b")),
                    "standBy", frame.cutShort);
  } else if (scene.standBy != StandByMode::off && smallWidget) {
    frame.standBy = keptDrawing(
        renderStandByWidgetsSvg(ownShown ? ownIsland : nullptr, *smallWidget, light, withPrefix(options, "b")),
        "standBy", frame.cutShort);
  }

  // With three running, the first two in sorted order are drawn, though `islandOrder` lists all
  // three.
  if (island.size() >= 2) {
    frame.islandMinimals =
        keptDrawing(renderIslandMinimalsSvg(inIsland(*island[0]), inIsland(*island[1]), withPrefix(options, "p")),
                    "islandMinimals", frame.cutShort);
  } else if (island.size() == 1 && island.front()->id != ownActivityId) {
    // The lookup can't be null: any id other than the own one came from `others`. An own activity
    // alone in the island gets no drawing here.
    frame.otherCompact = renderOtherAppCompactSvg(*otherOf(island.front()->id), withPrefix(options, "q")).svg;
  }
  return frame;
}

// Keeps whatever was drawn even when it was cut short, and adds a line such as "standBy: ..." with
// the reason.
std::string keptDrawing(DrawnSvg&& drawn, std::string_view slot, std::vector<std::string>& cutShort) {
  if (drawn.tooDeep) cutShort.push_back(std::string(slot) + ": " + describe(*drawn.tooDeep));
  return std::move(drawn.svg);
}

std::string otherLockScreenSlot(std::string_view id) { return "otherLockScreen-" + std::string(id); }

// The same threshold of two as for drawing the minimals, so the two must change together.
bool islandIsShared(const PhoneFrame& frame) noexcept { return frame.islandOrder.size() >= 2; }

}  // namespace brindlex::host
