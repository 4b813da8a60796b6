#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extension/model/phase.hpp"
#include "host/simulator/simulator_frame.hpp"
#include "host/simulator/simulator_page.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "host/web/sha256.hpp"

namespace {

using namespace brindlex::host;
using brindlex::ContentState;
using brindlex::Phase;
using platform::Date;

const FixedAdvanceMeasurer measurer;
const Date now{800000000};

SimulatedActivity activityIn(Phase phase, bool ended = false) {
  ContentState state;
  state.phase = phase;
  state.elapsed = 42;
  if (phase == Phase::recording) state.runningSince = Date{799999958};
  if (phase == Phase::interrupted) state.detail = "On a call";
  return SimulatedActivity{{"Recording 1"}, state, ended};
}

std::size_t count(std::string_view text, std::string_view part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

TEST(SimulatorFrame, WithoutAnActivityOnlyTheWidgetIsDrawn) {
  SimulatorSettings settings;
  settings.family = platform::WidgetFamily::accessoryRectangular;
  const SimulatorFrame frame = renderSimulatorFrame(settings, std::nullopt, now, measurer);
  EXPECT_NE(frame.widget.find(R"(data-family="accessoryRectangular")"), std::string::npos);
  EXPECT_NE(frame.widget.find(R"(data-url="brindlex://record")"), std::string::npos);
  EXPECT_FALSE(frame.lockScreen || frame.islandExpanded || frame.islandCompact || frame.islandMinimal);

  const std::string json = simulatorFrameJson(frame, settings, std::nullopt);
  EXPECT_NE(json.find(R"("activity":null)"), std::string::npos);
  EXPECT_NE(json.find(R"("lockScreen":null)"), std::string::npos);
  EXPECT_NE(json.find(R"("family":"accessoryRectangular")"), std::string::npos);
}

TEST(SimulatorFrame, DataThePlatformWouldRefuseIsNotDrawnAndSaysWhy) {
  // The host measures the coded attributes and content state as the extension process does.
  const SimulatedActivity tooLarge{{std::string(4096, 't')}, activityIn(Phase::paused).state, false};
  const SimulatorFrame frame = renderSimulatorFrame({}, tooLarge, now, measurer);
  EXPECT_FALSE(frame.lockScreen || frame.islandExpanded || frame.islandCompact || frame.islandMinimal);
  ASSERT_TRUE(frame.activityError);
  EXPECT_TRUE(frame.activityError->starts_with("attributes and content state take ")) << *frame.activityError;
  EXPECT_TRUE(frame.activityError->ends_with(" bytes coded; the platform carries at most 4096"));
  EXPECT_FALSE(frame.widget.empty());
  EXPECT_FALSE(renderSimulatorFrame({}, activityIn(Phase::paused), now, measurer).activityError);
}

TEST(SimulatorFrame, ARecordingIsDrawnEverywhereWithItsLiveTimerFromRunningSince) {
  const auto activity = activityIn(Phase::recording);
  const SimulatorFrame frame = renderSimulatorFrame({}, activity, now, measurer);
  ASSERT_TRUE(frame.lockScreen && frame.islandExpanded && frame.islandCompact && frame.islandMinimal);
  // The page counts from here, in Unix seconds.
  const std::string start =
      R"(data-timer-start=")" + std::to_string(static_cast<long long>(Date{799999958}.unixSeconds())) + "\"";
  EXPECT_EQ(count(*frame.lockScreen, start), 1u);
  EXPECT_EQ(count(*frame.islandExpanded, start), 1u);
  EXPECT_EQ(count(*frame.lockScreen, R"(data-intent="PauseRecordingIntent")"), 1u);
  EXPECT_EQ(count(*frame.islandExpanded, R"(data-intent="StopRecordingIntent")"), 1u);
  // Each surface's ids have their own prefix, so the drawings can share the page.
  EXPECT_NE(frame.lockScreen->find(R"(id="l)"), std::string::npos);
  EXPECT_EQ(frame.lockScreen->find(R"(id="e)"), std::string::npos);

  const std::string json = simulatorFrameJson(frame, {}, activity);
  EXPECT_NE(json.find(R"("status":"active","phase":"recording")"), std::string::npos);
  EXPECT_NE(json.find(R"("contentState":"{\"phase\":\"recording\",\"elapsed\":42,\"runningSince\":799999958}")"),
            std::string::npos);
}

TEST(SimulatorFrame, AnEndedActivityStaysOnTheLockScreenAndLeavesTheIsland) {
  const auto activity = activityIn(Phase::saved, true);
  const SimulatorFrame frame = renderSimulatorFrame({}, activity, now, measurer);
  ASSERT_TRUE(frame.lockScreen.has_value());
  EXPECT_NE(frame.lockScreen->find(">Saved<"), std::string::npos);
  EXPECT_FALSE(frame.islandExpanded || frame.islandCompact || frame.islandMinimal);
  EXPECT_NE(simulatorFrameJson(frame, {}, activity).find(R"("status":"ended")"), std::string::npos);
}

TEST(SimulatorFrame, TheSettingsReachTheDrawings) {
  const auto activity = activityIn(Phase::paused);
  const SimulatorFrame modern = renderSimulatorFrame({}, activity, now, measurer);
  EXPECT_EQ(count(*modern.lockScreen, R"(data-intent="ResumeRecordingIntent")"), 1u);

  SimulatorSettings older;
  older.system = platform::SystemVersion{16, 4, 0};
  older.locale = "de";
  const SimulatorFrame frame = renderSimulatorFrame(older, activity, now, measurer);
  EXPECT_EQ(count(*frame.lockScreen, "data-intent="), 0u);  // no buttons before iOS 17
  EXPECT_NE(frame.lockScreen->find(">Pausiert<"), std::string::npos);
}

// Whatever style sheet a drawing carries must be allowed by the page's policy, or the browser
// drops it (and the recording icon stops animating).
TEST(SimulatorPage, ThePolicyAllowsTheStylesOfEveryDrawing) {
  const std::string policy = simulatorContentSecurityPolicy();
  std::vector<std::string> sheets;
  for (const Phase phase : brindlex::allPhases) {
    const SimulatorFrame frame = renderSimulatorFrame({}, activityIn(phase), now, measurer);
    for (const auto* svg :
         {&frame.widget, &*frame.lockScreen, &*frame.islandExpanded, &*frame.islandCompact, &*frame.islandMinimal}) {
      for (std::size_t open = svg->find("<style>"); open != std::string::npos; open = svg->find("<style>", open + 1)) {
        const std::size_t end = svg->find("</style>", open);
        ASSERT_NE(end, std::string::npos);
        sheets.push_back(svg->substr(open + 7, end - open - 7));
      }
      for (std::size_t at = svg->find("style=\""); at != std::string::npos; at = svg->find("style=\"", at + 1)) {
        const std::size_t end = svg->find('"', at + 7);
        sheets.push_back(svg->substr(at + 7, end - at - 7));
      }
    }
  }
  ASSERT_FALSE(sheets.empty());
  for (const std::string& sheet : sheets) {
    EXPECT_NE(policy.find(cspHashSource(sheet)), std::string::npos) << sheet;
  }
  EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
  EXPECT_EQ(policy.rfind("default-src 'none'; script-src 'self'; ", 0), 0u);
}

TEST(SimulatorPage, ThePickersOfferTheFixedListsWithTheCurrentSettingsChosen) {
  SimulatorSettings settings;
  settings.locale = "ja";
  settings.textSize = ContentSizeCategory::accessibility2;
  const std::string html = simulatorPageHtml(settings);
  EXPECT_NE(html.find(R"(<option value="ja" selected>ja</option>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<option value="AX2" selected>AX2</option>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<option value="en">en</option>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<option value="accessoryCircular">accessoryCircular</option>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<option value="16.4">16.4</option>)"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);  // no inline script: the policy wouldn't run it
}

}  // namespace
