#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extension/commands/recording_command_center.hpp"
#include "extension/commands/recording_intent_catalog.hpp"
#include "host/binding/stand_in_brindlex.hpp"
#include "host/simulator/stand_in_app.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/runtime/main_actor.hpp"
#include "tests/extension/commands/command_test_support.hpp"
#include "tests/platform/runtime/runtime_test_support.hpp"

namespace {

using brindlex::host::ActivityChannel;
using brindlex::host::SimulatorLogEntry;
using brindlex::host::StandInApp;
using namespace std::chrono_literals;

// The app's world in one place: a clock the test sets, and every call the app made on the phone.
// Everything here is touched on the main actor only: the app reads the clock there, too.
// The shared command center starts and ends each test without a handler.
class StandInAppTest : public testing_support::CommandCenterTest {
 protected:
  // The second timing value is how long a saved recording stays shown before its activity ends:
  // zero lets a test run through to "end", an hour holds it at "saved". The channel's callbacks
  // and the clock point back to the fixture, so the app must not outlive it.
  std::shared_ptr<StandInApp> makeApp(StandInApp::Timing timing = {0ms, 0ms}) {
    ActivityChannel channel;
    channel.start = [this](const std::string& title, const std::string& state) {
      calls.push_back("start " + title + " " + state);
    };
    channel.update = [this](const std::string& state) { calls.push_back("update " + state); };
    channel.end = [this] { calls.emplace_back("end"); };
    channel.log = [this](const SimulatorLogEntry& entry) {
      log.push_back(std::string(name(entry.kind)) + ": " + entry.text);
    };
    // The clock reads the fixture's number at each call, so setting that number is all it takes to
    // move the app's time.
    auto app = StandInApp::make([this] { return platform::Date{now}; }, timing, std::move(channel),
                                brindlex::host::standInBrindlex());
    // The tests begin with no handler in the command center, so a tap would not reach the app
    // without this.
    app->installHandler();
    return app;
  }

  // What the host does with a button: run its intent's perform through the catalog.
  static boost::asio::awaitable<void> tap(std::string_view intent) {
    auto operation = brindlex::recordingIntentCatalog().perform(intent);
    EXPECT_TRUE(operation.has_value());
    if (operation) co_await std::move(*operation);
  }

  // Compares whole lines and looks through the entire log, so it says that something was logged
  // but not when.
  bool logged(std::string_view line) const {
    for (const std::string& entry : log) {
      if (entry == line) return true;
    }
    return false;
  }

  double now = 1000;
  std::vector<std::string> calls;
  std::vector<std::string> log;
};

TEST_F(StandInAppTest, TheControlTapsReachTheAppsHandlerAndEachPublishesACompleteContentState) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto app = makeApp();
    app->open("brindlex://record");
    EXPECT_EQ(calls,
              (std::vector<std::string>{R"(start Recording 1 {"phase":"recording","elapsed":0,"runningSince":1000})"}));

    // 12 seconds after the start at 1000, which is the elapsed value the paused state must carry.
    now = 1012;
    co_await tap("PauseRecordingIntent");
    // perform completes only once the handler has: the new state is out by then.
    EXPECT_EQ(calls.back(), R"(update {"phase":"paused","elapsed":12})");
    EXPECT_TRUE(logged("command: the app's handler received .pause"));

    now = 1100;
    co_await tap("ResumeRecordingIntent");
    // The live count starts 12 seconds back, so it carries on from the paused value.
    EXPECT_EQ(calls.back(), R"(update {"phase":"recording","elapsed":12,"runningSince":1088})");

    // The count runs from 1088, so stopping at 1105 gives 17 seconds: 12 before the pause and 5
    // after it.
    now = 1105;
    co_await tap("StopRecordingIntent");
    EXPECT_GE(calls.size(), 4u);  // saving is out; the quick save may have finished as well
    // The tap returns before the save is done, so the end has to be waited for.
    EXPECT_TRUE(co_await testing_support::eventually([&] { return calls.back() == "end"; }, 10s));
    // The whole list is compared, so an extra or repeated update would fail the test as well.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         R"(start Recording 1 {"phase":"recording","elapsed":0,"runningSince":1000})",
                         R"(update {"phase":"paused","elapsed":12})",
                         R"(update {"phase":"recording","elapsed":12,"runningSince":1088})",
                         R"(update {"phase":"saving","elapsed":17})",
                         R"(update {"phase":"saved","elapsed":17})",
                         "end",
                     }));
    EXPECT_FALSE(app->hasActivity());
  });
}

TEST_F(StandInAppTest, CommandsThatDontApplyChangeNothingAndSayWhy) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    // The hour keeps the saved state in place, so no "end" turns up to disturb the counts below.
    auto app = makeApp({0ms, 1h});
    co_await tap("PauseRecordingIntent");  // nothing to pause yet
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(logged("app: pause ignored while idle"));

    app->open("brindlex://record");
    co_await tap("ResumeRecordingIntent");
    EXPECT_TRUE(logged("app: resume ignored while recording"));
    // Opening the record URL a second time must not start a new activity, so the count stays at
    // one.
    app->open("brindlex://record");
    EXPECT_TRUE(logged("app: opened to record, but a recording is already recording"));
    EXPECT_EQ(calls.size(), 1u);

    now = 1030;
    co_await tap("StopRecordingIntent");
    co_await tap("StopRecordingIntent");
    // The save runs on its own and may finish between the two stops, so either line is right.
    EXPECT_TRUE(logged("app: stop ignored while saving") || logged("app: stop ignored while saved"));
    EXPECT_TRUE(co_await testing_support::eventually(
        [&] { return calls.back() == R"(update {"phase":"saved","elapsed":30})"; }, 10s));
    EXPECT_EQ(calls.size(), 3u);  // start, saving, saved: the second stop published nothing
  });
}

TEST_F(StandInAppTest, ANewRecordingReplacesAShownSavedOne) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto app = makeApp({0ms, 1h});
    app->open("brindlex://record");
    co_await tap("StopRecordingIntent");
    // The stage is read straight from the app, as the replacement is only tested if the first
    // recording is saved and still shown.
    EXPECT_TRUE(co_await testing_support::eventually(
        [&] { return app->recorder().stage == brindlex::host::RecorderModel::Stage::saved; }, 10s));
    now = 2000;
    app->open("brindlex://record");
    EXPECT_GE(calls.size(), 2u);
    if (calls.size() >= 2) {
      // The old activity has to end before the new one starts, so its "end" comes just before the
      // last call.
      EXPECT_EQ(calls[calls.size() - 2], "end");
    }
    EXPECT_EQ(calls.back(), R"(start Recording 2 {"phase":"recording","elapsed":0,"runningSince":2000})");
  });
}

TEST_F(StandInAppTest, ACallInterruptsWithItsDetailAndItsEndLeavesTheRecordingPaused) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto app = makeApp();
    app->open("brindlex://record");
    // A half second shows that elapsed time isn't rounded to whole seconds.
    now = 1007.5;
    app->callStarted();
    EXPECT_EQ(calls.back(), R"(update {"phase":"interrupted","elapsed":7.5,"detail":"On a call"})");
    now = 1100;
    app->callEnded();
    // Still 7.5, although the clock has moved on by 92.5 seconds: the time of the call isn't
    // counted, and recording doesn't resume by itself.
    EXPECT_EQ(calls.back(), R"(update {"phase":"paused","elapsed":7.5})");
    app->callEnded();
    EXPECT_TRUE(logged("app: endInterruption ignored while paused"));
    app->open("brindlex://home");
    // The start, the interruption and the pause. Neither the second callEnded nor the home URL
    // published anything.
    EXPECT_EQ(calls.size(), 3u);
    // Nothing is awaited in this body, so this statement is what makes the lambda a coroutine.
    co_return;
  });
}

TEST_F(StandInAppTest, OnceTheAppIsGoneItsHandlerHasNoEffect) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto app = makeApp();
    app->open("brindlex://record");
    // The command center still has the handler, but the handler doesn't keep the app alive. The
    // tap after this must complete and publish nothing.
    app.reset();
    co_await tap("PauseRecordingIntent");
    EXPECT_EQ(calls.size(), 1u);
  });
}

// The binding room's port codes the app's state as the extension's content state, case for
// case, and reads back what it codes; what the extension refuses comes back as an error.
TEST(StandInBrindlex, CodesTheAppsStateAsTheExtensionsContentStateAndReadsItBack) {
  using brindlex::host::RecordingState;
  using Phase = RecordingState::Phase;
  const brindlex::host::StandInAppPort port = brindlex::host::standInBrindlex();
  struct Case {
    RecordingState state;
    std::string coded;
  };
  // One case for each phase. A value that isn't set is left out of the JSON rather than written as
  // null, and a large whole number such as 720000000 comes out in exponent form.
  const Case cases[] = {
      {{Phase::recording, 3, platform::Date{720000000}, std::nullopt},
       R"({"phase":"recording","elapsed":3,"runningSince":7.2e+08})"},
      {{Phase::paused, 7.5, std::nullopt, std::nullopt}, R"({"phase":"paused","elapsed":7.5})"},
      {{Phase::interrupted, 1, std::nullopt, "On a call"},
       R"({"phase":"interrupted","elapsed":1,"detail":"On a call"})"},
      {{Phase::saving, 9, std::nullopt, std::nullopt}, R"({"phase":"saving","elapsed":9})"},
      {{Phase::saved, 9, std::nullopt, std::nullopt}, R"({"phase":"saved","elapsed":9})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coded);
    // If coding fails, the fallback text shows up in the comparison instead of an empty result
    // being read.
    EXPECT_EQ(port.codeState(c.state).value_or("(not coded)"), c.coded);
    platform::JsonDocument document;
    const auto value = document.parse(c.coded);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(port.readState(*value), c.state);
  }
  platform::JsonDocument document;
  // Raw values are matched by case, so "Paused" with a capital is not the phase "paused".
  const auto unknown = document.parse(R"({"phase":"Paused","elapsed":1})");
  ASSERT_TRUE(unknown.has_value());
  const auto refused = port.readState(*unknown);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "invalid raw value \"Paused\"");
}

}  // namespace
