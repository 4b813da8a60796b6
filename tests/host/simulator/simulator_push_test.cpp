// The simulated phone with pushes beside the stand-in app: whichever change is stamped later
// wins, the page sees the activity's life, an alert, and a clock that skips past the limits.

#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>

#include <memory>
#include <string>
#include <vector>

#include "host/push/push_change.hpp"
#include "host/simulator/event_hub.hpp"
#include "host/simulator/push_ledger.hpp"
#include "host/simulator/simulator.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "tests/extension/commands/command_test_support.hpp"

namespace {

using namespace brindlex::host;

constexpr double startOfTest = 1767081600;

class SimulatorPushTest : public testing_support::CommandCenterTest {
 protected:
  std::shared_ptr<Simulator> makeSimulator() {
    Simulator::Options options;
    options.clock = [] { return platform::Date::fromUnixSeconds(startOfTest); };
    options.ledger = ledger;
    options.measurer = &measurer;
    options.hub = &hub;
    auto simulator = Simulator::make(std::move(options));
    simulator->start();
    return simulator;
  }

  // A push as the endpoint hands it on: applied to the ledger on its own, then shown.
  void push(Simulator& simulator, PushPayload payload) {
    const ActivityChange change = activityChangeOf(payload);
    ledger->change(ChangeSource::push, change, std::move(payload));
    simulator.showLedger();
  }

  // The log's texts and the last frame's life, as the page got them.
  std::vector<HubEvent> events() const { return hub.eventsAfter(0).value_or(std::vector<HubEvent>{}); }
  std::vector<std::string> logTexts() {
    std::vector<std::string> texts;
    for (const HubEvent& event : events()) {
      if (event.type == "log") texts.push_back(event.data);
    }
    return texts;
  }
  std::string lastFrame() {
    std::string frame;
    for (const HubEvent& event : events()) {
      if (event.type == "frame") frame = event.data;
    }
    return frame;
  }
  bool logged(std::string_view text) {
    for (const std::string& entry : logTexts()) {
      if (entry.find(text) != std::string::npos) return true;
    }
    return false;
  }

  const FixedAdvanceMeasurer measurer;
  EventHub hub;
  std::shared_ptr<ActivityLedger> ledger =
      std::make_shared<ActivityLedger>([] { return platform::Date::fromUnixSeconds(startOfTest); });
};

TEST_F(SimulatorPushTest, TheLaterStampedChangeWinsWhetherAppOrPush) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto simulator = makeSimulator();
    simulator->perform(TapLink{TapSurface::widget, "brindlex://record"});
    EXPECT_TRUE(simulator->activity().has_value());
    if (!simulator->activity()) co_return;

    // A server's update stamped a minute ahead of the phone.
    PushPayload paused;
    paused.timestamp = platform::Date::fromUnixSeconds(startOfTest + 60);
    paused.contentState = brindlex::ContentState{brindlex::Phase::paused, 42, std::nullopt, std::nullopt};
    paused.alert = PushAlert{"Paused", "by the server", std::nullopt};
    push(*simulator, paused);
    EXPECT_EQ(simulator->activity()->state.phase, brindlex::Phase::paused);
    EXPECT_TRUE(logged("push applied: update the Live Activity to {\\\"phase\\\":\\\"paused\\\",\\\"elapsed\\\":42}"));
    EXPECT_EQ(simulator->alert().value_or(PhoneState::Alert{}).title, "Paused");
    EXPECT_NE(lastFrame().find(R"("alert":{"title":"Paused","body":"by the server"})"), std::string::npos);

    // The app's own change, stamped now, is older than the push: the phone keeps the push's state.
    simulator->perform(StartCall{});
    EXPECT_EQ(simulator->activity()->state.phase, brindlex::Phase::paused);
    EXPECT_EQ(simulator->activity()->state.elapsed, 42);
    EXPECT_TRUE(logged("the app's update ignored: older than the last change applied"));

    // Once the phone's clock has passed the push's stamp, the app's changes apply again.
    simulator->perform(SkipClock{900});
    simulator->perform(EndCall{});
    simulator->perform(StartCall{});
    EXPECT_EQ(simulator->activity()->state.phase, brindlex::Phase::interrupted);
    co_return;
  });
}

TEST_F(SimulatorPushTest, AnActivityStartedByAPushIsNotTheAppsToChange) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto simulator = makeSimulator();
    simulator->perform(TapLink{TapSurface::widget, "brindlex://record"});
    PushPayload start;
    start.event = PushEvent::start;
    start.timestamp = platform::Date::fromUnixSeconds(startOfTest);
    start.attributes = brindlex::RecordingActivityAttributes{"From the server"};
    start.contentState = brindlex::ContentState{brindlex::Phase::paused, 5, std::nullopt, std::nullopt};
    ledger->start(ChangeSource::push, activityStartOf(start), start);
    simulator->showLedger();
    EXPECT_TRUE(logged("Live Activity \\\"From the server\\\" started by a push"));

    // The app's recording goes on, but its activity is gone from the phone.
    simulator->perform(StartCall{});
    EXPECT_TRUE(logged("the app's update refused: that Live Activity is gone: another has taken its place"));
    EXPECT_EQ(simulator->activity().value_or(SimulatedActivity{}).attributes.title, "From the server");
    EXPECT_EQ(simulator->activity().value_or(SimulatedActivity{}).state.phase, brindlex::Phase::paused);
    co_return;
  });
}

TEST_F(SimulatorPushTest, SkippingTheClockShowsTheEightAndFourHourLimits) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto simulator = makeSimulator();
    simulator->perform(TapLink{TapSurface::widget, "brindlex://record"});
    EXPECT_NE(lastFrame().find(R"("life":"active")"), std::string::npos);

    simulator->perform(SkipClock{4 * 3600});
    simulator->perform(SkipClock{4 * 3600});
    EXPECT_TRUE(simulator->activity()->ended);
    EXPECT_TRUE(logged("8 hours after its start the platform ended it"));
    EXPECT_NE(lastFrame().find(R"("life":"ended")"), std::string::npos);
    EXPECT_NE(lastFrame().find(R"("clockOffset":28800)"), std::string::npos);

    simulator->perform(SkipClock{4 * 3600});
    EXPECT_FALSE(simulator->activity().has_value());
    EXPECT_TRUE(logged("its dismissal date passed: it left the Lock Screen"));
    EXPECT_NE(lastFrame().find(R"("life":"dismissed")"), std::string::npos);

    // Gone from the phone: a push finds nothing to update.
    PushPayload late;
    late.timestamp = platform::Date::fromUnixSeconds(startOfTest + 13 * 3600);
    late.contentState = brindlex::ContentState{};
    push(*simulator, late);
    EXPECT_TRUE(logged("push update refused: the Live Activity ended at"));
    co_return;
  });
}

}  // namespace
