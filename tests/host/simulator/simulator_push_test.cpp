// The simulated phone with pushes beside the stand-in app: whichever change is stamped later
// wins, the page sees the activity's life, an alert, and a clock that skips past the limits.

#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>

#include <memory>
#include <string>
#include <vector>

#include "host/binding/hosted_brindlex.hpp"
#include "host/binding/stand_in_brindlex.hpp"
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
    options.extension = &extension;
    options.app = standInBrindlex();
    options.measurer = &measurer;
    options.hub = &hub;
    auto simulator = Simulator::make(std::move(options));
    simulator->start();
    return simulator;
  }

  const HostedExtension extension = hostedBrindlex();

  // A push as the service hands it on, to the app as a whole: delivered to the ledger on its
  // own, then shown. The answer's status.
  int push(Simulator& simulator, std::string payload) {
    const LedgerStep step = ledger->deliver(PushDelivery{std::nullopt, std::move(payload), {}, "apns-1"});
    simulator.showLedger();
    return step.answer ? step.answer->status : 0;
  }

  static std::string update(double timestamp, std::string_view state, std::string_view more = "") {
    return R"({"aps":{"event":"update","timestamp":)" + std::to_string(static_cast<long long>(timestamp)) +
           R"(,"content-state":)" + std::string(state) + std::string(more) + "}}";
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
      std::make_shared<ActivityLedger>(extension, [] { return platform::Date::fromUnixSeconds(startOfTest); });
};

TEST_F(SimulatorPushTest, TheLaterStampedChangeWinsWhetherAppOrPush) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto simulator = makeSimulator();
    simulator->perform(TapLink{tapSurfaceOf(SurfaceKind::widget), "brindlex://record"});
    EXPECT_TRUE(simulator->activity().has_value());
    if (!simulator->activity()) co_return;

    // A server's update stamped a minute ahead of the phone.
    push(*simulator, update(startOfTest + 60, R"({"phase":"paused","elapsed":42})",
                            R"(,"alert":{"title":"Paused","body":"by the server"})"));
    EXPECT_EQ(simulator->activity()->phase, "paused");
    EXPECT_TRUE(
        logged("push update (apns-id apns-1): the phone: applied: update the Live Activity to "
               "{\\\"phase\\\":\\\"paused\\\",\\\"elapsed\\\":42}"));
    EXPECT_EQ(simulator->alert().value_or(PhoneState::Alert{}).title, "Paused");
    EXPECT_NE(lastFrame().find(R"("alert":{"title":"Paused","body":"by the server"})"), std::string::npos);

    // The app's own change, stamped now, is older than the push: the phone keeps the push's state.
    simulator->perform(StartCall{});
    EXPECT_EQ(simulator->activity()->phase, "paused");
    EXPECT_EQ(simulator->activity()->state, R"({"phase":"paused","elapsed":42})");
    EXPECT_TRUE(logged("the app's update ignored: older than the last change applied"));

    // Once the phone's clock has passed the push's stamp, the app's changes apply again.
    simulator->perform(SkipClock{900});
    simulator->perform(EndCall{});
    simulator->perform(StartCall{});
    EXPECT_EQ(simulator->activity()->phase, "interrupted");
    co_return;
  });
}

TEST_F(SimulatorPushTest, AnActivityStartedByAPushBecomesTheAppsRecording) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto simulator = makeSimulator();
    simulator->perform(TapLink{tapSurfaceOf(SurfaceKind::widget), "brindlex://record"});
    ledger->setSystem(pushToStartSystem);
    push(*simulator,
         R"({"aps":{"event":"start","timestamp":1767081600,"attributes-type":"RecordingActivityAttributes",)"
         R"("attributes":{"title":"From the server"},"content-state":{"phase":"paused","elapsed":5}}})");
    EXPECT_TRUE(logged("Live Activity \\\"From the server\\\" started by a push"));

    // The app hears of it and takes the pushed activity as its recording: its taps act on it.
    EXPECT_EQ(simulator->app().recorder().stage, RecorderModel::Stage::paused);
    simulator->perform(StartCall{});
    EXPECT_EQ(simulator->activity().value_or(SimulatedActivity{}).attributes.title, "From the server");
    EXPECT_EQ(simulator->activity().value_or(SimulatedActivity{}).phase, "interrupted");
    co_return;
  });
}

// A burst reaches the page as its last few pushes and a count of the rest, however many came.
TEST_F(SimulatorPushTest, ABurstOfPushesIsLoggedAsItsLastFewAndACount) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto simulator = makeSimulator();
    simulator->perform(TapLink{tapSurfaceOf(SurfaceKind::widget), "brindlex://record"});
    const std::size_t before = logTexts().size();
    for (int i = 0; i < 100; ++i) {
      // Every other one older than the one before it.
      const double stamp = startOfTest + 10 + (i % 2 == 0 ? i : i - 2);
      ledger->deliver(PushDelivery{std::nullopt, update(stamp, R"({"phase":"paused","elapsed":1})"), {}, "id"});
    }
    simulator->showLedger();
    const std::vector<std::string> texts = logTexts();
    EXPECT_LT(texts.size() - before, 40U);
    EXPECT_TRUE(
        logged("84 earlier changes of a burst, counted rather than listed: 42 pushes applied, 42 ignored as "
               "older, 0 dropped or too late, 0 refused by the service, 0 other changes"));
    EXPECT_EQ(simulator->activity()->phase, "paused");
    co_return;
  });
}

TEST_F(SimulatorPushTest, SkippingTheClockShowsTheEightAndFourHourLimits) {
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    auto simulator = makeSimulator();
    simulator->perform(TapLink{tapSurfaceOf(SurfaceKind::widget), "brindlex://record"});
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

    // Gone from the phone: its token is no longer valid.
    EXPECT_EQ(push(*simulator, update(startOfTest + 13 * 3600, R"({"phase":"paused","elapsed":1})")), 410);
    EXPECT_TRUE(logged("push refused by the service (apns-id apns-1): 410 {\\\"reason\\\":\\\"Unregistered\\\""));
    co_return;
  });
}

}  // namespace
