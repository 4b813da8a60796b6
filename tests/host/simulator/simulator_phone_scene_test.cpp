#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extension/model/activity_json.hpp"
#include "extension/model/phase.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/simulator/phone_scene.hpp"
#include "host/simulator/simulator_frame.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "platform/coder/json_document.hpp"
#include "tests/support/svg_document.hpp"

namespace {

using namespace brindlex::host;
using brindlex::ContentState;
using brindlex::Phase;
using brindlex::testing_support::SvgElement;
using platform::Date;

const FixedAdvanceMeasurer measurer;

// The static local is built on the first call and then shared, so every render in these tests uses
// the same extension.
const HostedExtension& brindlexExtension() {
  static const HostedExtension extension = hostedBrindlex();
  return extension;
}
// The fixed present for every render; timer starts are checked against it as exact numbers, so
// changing it means changing those too.
const Date now{800000000};

SimulatedActivity recording(std::optional<double> relevance = std::nullopt, bool ended = false) {
  ContentState state;
  state.phase = Phase::recording;
  state.elapsed = 42;
  // 42 seconds before now, in agreement with the elapsed value above.
  state.runningSince = Date{799999958};
  const CodedAttributes attributes{"RecordingActivityAttributes",
                                   *brindlex::encodeJson(brindlex::RecordingActivityAttributes{"Recording 1"}),
                                   "Recording 1"};
  return SimulatedActivity{attributes, *brindlex::encodeJson(state), "recording", ended, false, relevance, 2};
}

SvgElement drawing(const std::string& svg) {
  auto document = brindlex::testing_support::parseSvg(svg);
  // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value. A
  // parse failure is recorded here and the caller goes on with an empty element, whose attribute
  // checks then fail too.
  EXPECT_TRUE(document) << document.error();
  return document ? std::move(*document) : SvgElement{};
}

PhoneScene withOthers(std::vector<RunningOtherApp> others) {
  PhoneScene scene;
  scene.others = std::move(others);
  return scene;
}

// The two activities with relevance 10 are listed with the later starter first, so a sort that
// merely kept the input order for ties would give a before b and fail.
TEST(PhoneScene, ActivitiesGoHighestRelevanceFirstTiesInTheOrderTheyStarted) {
  const std::vector<ShownActivity> ordered = byRelevance({
      {"a", 10, 3, false},
      {"brindlex", 50, 1, false},
      {"b", 10, 2, false},
      {"c", 75, 4, false},
  });
  std::vector<std::string> ids;
  ids.reserve(ordered.size());
  for (const ShownActivity& activity : ordered) ids.push_back(activity.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"c", "brindlex", "b", "a"}));
}

TEST(PhoneScene, AnotherActivityTurnsOursFromCompactToMinimalAttachedOrDetachedByRelevance) {
  struct Case {
    const char* name;
    std::optional<double> ours;
    std::vector<RunningOtherApp> others;
    std::vector<std::string> lockScreen;
    std::vector<std::string> island;
  };
  const Case cases[] = {
      {"ours alone", std::nullopt, {}, {"brindlex"}, {"brindlex"}},
      {"a stand-in above ours", std::nullopt, {{"a", 40, 3}}, {"a", "brindlex"}, {"a", "brindlex"}},
      {"ours above it, by a push's score", 60, {{"a", 40, 3}}, {"brindlex", "a"}, {"brindlex", "a"}},
      {"equal: ours started first", 40, {{"a", 40, 3}}, {"brindlex", "a"}, {"brindlex", "a"}},
      {"three: the island shows two", 20, {{"a", 10, 3}, {"b", 90, 4}}, {"b", "brindlex", "a"}, {"b", "brindlex", "a"}},
  };
  for (const Case& c : cases) {
    const PhoneScene scene = withOthers(c.others);
    const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), {}, recording(c.ours), now, measurer, scene);
    EXPECT_EQ(frame.phone.lockScreenOrder, c.lockScreen) << c.name;
    EXPECT_EQ(frame.phone.islandOrder, c.island) << c.name;
    EXPECT_EQ(frame.phone.otherLockScreens.size(), c.others.size()) << c.name;
    // Our minimal view is rendered even when ours is alone; what changes with company is whether
    // the compact one is there.
    ASSERT_TRUE(frame.islandMinimal) << c.name;
    if (c.others.empty()) {
      EXPECT_TRUE(frame.islandCompact) << c.name;
      EXPECT_FALSE(frame.phone.islandMinimals) << c.name;
      continue;
    }
    EXPECT_FALSE(frame.islandCompact) << c.name;
    ASSERT_TRUE(frame.phone.islandMinimals) << c.name;
    const SvgElement pair = drawing(*frame.phone.islandMinimals);
    EXPECT_EQ(pair.attribute("data-attached"), c.island[0]) << c.name;
    EXPECT_EQ(pair.attribute("data-detached"), c.island[1]) << c.name;
  }
}

TEST(PhoneScene, AnEndedActivityStaysStackedOnTheLockScreenButLeavesTheIsland) {
  const PhoneScene scene = withOthers({{"a", 10, 3}});
  // A relevance of 50 against 10 keeps ours on top of the Lock Screen although it has ended, so
  // ending removes it from the island without changing its rank.
  const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), {}, recording(50, true), now, measurer, scene);
  EXPECT_EQ(frame.phone.lockScreenOrder, (std::vector<std::string>{"brindlex", "a"}));
  EXPECT_EQ(frame.phone.islandOrder, std::vector<std::string>{"a"});
  EXPECT_FALSE(frame.phone.islandMinimals);
  ASSERT_TRUE(frame.phone.otherCompact);
  EXPECT_EQ(drawing(*frame.phone.otherCompact).attribute("data-activity"), "a");
  // Without ours at all, a stand-in alone is compact too.
  EXPECT_TRUE(renderSimulatorFrame(brindlexExtension(), {}, std::nullopt, now, measurer, scene).phone.otherCompact);
}

TEST(PhoneScene, StandByAndAlwaysOnShowTheirLooksWithTheTimerStillCounting) {
  PhoneScene scene;
  scene.standBy = StandByMode::fullScreen;
  scene.night = true;
  scene.alwaysOn = true;
  const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), {}, recording(), now, measurer, scene);
  // Both are optional and are dereferenced below, so the test has to stop here if either is
  // absent.
  ASSERT_TRUE(frame.phone.standBy && frame.lockScreen);
  const SvgElement standBy = drawing(*frame.phone.standBy);
  EXPECT_EQ(standBy.attribute("data-surface"), "standByFullScreen");
  EXPECT_EQ(standBy.attribute("data-light"), "night");
  // Date counts seconds from the start of 2001, the SVG from 1970: 799999958 + 978307200 =
  // 1778307158. A size of 1 means that exactly one element carries this timer.
  EXPECT_EQ(standBy.withAttribute("data-timer-start", "1778307158").size(), 1u);
  const SvgElement lockScreen = drawing(*frame.lockScreen);
  EXPECT_EQ(lockScreen.attribute("data-surface"), "alwaysOnLockScreen");
  EXPECT_EQ(lockScreen.withAttribute("data-timer-start", "1778307158").size(), 1u);

  // With widgets, or with no activity to fill the screen, StandBy shows the widgets.
  scene.standBy = StandByMode::widgets;
  EXPECT_EQ(drawing(*renderSimulatorFrame(brindlexExtension(), {}, recording(), now, measurer, scene).phone.standBy)
                .attribute("data-surface"),
            "standBySmall");
  scene.standBy = StandByMode::fullScreen;
  // The mode is fullScreen again, but nullopt passes no activity, so the surface falls back to the
  // small widgets.
  EXPECT_EQ(drawing(*renderSimulatorFrame(brindlexExtension(), {}, std::nullopt, now, measurer, scene).phone.standBy)
                .attribute("data-surface"),
            "standBySmall");
  scene.standBy = StandByMode::off;
  EXPECT_FALSE(renderSimulatorFrame(brindlexExtension(), {}, recording(), now, measurer, scene).phone.standBy);
}

TEST(PhoneScene, TheFrameTellsThePageTheSwitchesTheOthersAndTheirOrder) {
  // 12.5 has an exact binary form, so the number can be compared for equality after its trip
  // through JSON.
  PhoneScene scene = withOthers({{"b", 12.5, 3}});
  scene.standBy = StandByMode::widgets;
  const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), {}, recording(), now, measurer, scene);
  // The scene is passed again here, next to the frame drawn from it; both calls need the same one
  // for the switches and the surfaces to agree.
  const std::string json = simulatorFrameJson(frame, {}, recording(), {}, scene);
  platform::JsonDocument document;
  auto root = document.parse(json);
  ASSERT_TRUE(root) << json;
  const auto phone = root->find("phone");
  ASSERT_TRUE(phone);
  EXPECT_EQ(phone->find("standBy")->string(), "widgets");
  EXPECT_EQ(phone->find("night")->kind(), platform::JsonValue::Kind::boolean);
  EXPECT_EQ(phone->find("others")->at(0).find("name")->string(), "Stand-in app B");
  EXPECT_EQ(phone->find("others")->at(0).find("relevance")->number(), 12.5);
  // Ours has no score, so b with 12.5 comes first.
  EXPECT_EQ(phone->find("lockScreenOrder")->at(0).string(), "b");
  const auto surfaces = root->find("surfaces");
  ASSERT_TRUE(surfaces);
  EXPECT_EQ(surfaces->find("otherLockScreen-b")->string(), frame.phone.otherLockScreens.front().second);
  EXPECT_EQ(surfaces->find("otherLockScreen-a")->kind(), platform::JsonValue::Kind::null);
  EXPECT_EQ(surfaces->find("islandMinimals")->string(), *frame.phone.islandMinimals);
  EXPECT_EQ(surfaces->find("islandCompact")->kind(), platform::JsonValue::Kind::null);
  EXPECT_EQ(surfaces->find("standBy")->string(), *frame.phone.standBy);
  EXPECT_EQ(surfaces->find("otherCompact")->kind(), platform::JsonValue::Kind::null);
}

}  // namespace
