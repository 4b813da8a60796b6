#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "extension/commands/pause_recording_intent.hpp"
#include "extension/commands/recording_intent_catalog.hpp"
#include "extension/commands/resume_recording_intent.hpp"
#include "extension/commands/stop_recording_intent.hpp"
#include "platform/intents/intent_result.hpp"
#include "platform/runtime/blocking_wait.hpp"
#include "platform/runtime/start_detached.hpp"
#include "tests/extension/commands/command_test_support.hpp"

namespace {

using brindlex::PauseRecordingIntent;
using brindlex::RecordingCommandCenter;
using brindlex::ResumeRecordingIntent;
using brindlex::StopRecordingIntent;
using platform::IntentResult;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using testing_support::Command;
using testing_support::CommandCenterTest;
using testing_support::eventually;
using testing_support::HandlerProbe;
using testing_support::recordingHandler;

/// How a perform that nobody on the main actor awaits has ended.
struct PerformWatch {
  std::atomic<bool> done{false};
  std::atomic<bool> emptyResult{false};
  std::atomic<bool> resumedOnGeneralExecutor{false};
  /// How many calls the probe's handler had finished when the perform completed.
  std::atomic<int> handlerFinishedAtCompletion{-1};
};

using Perform = std::function<boost::asio::awaitable<IntentResult>()>;

struct IntentCase {
  const char* name;
  Command command;
  Perform perform;
};

template <class Intent>
IntentCase caseOf(Command command) {
  return {Intent::typeName.data(), command, [] { return Intent{}.perform(); }};
}

const IntentCase intentCases[] = {caseOf<PauseRecordingIntent>(Command::pause),
                                  caseOf<ResumeRecordingIntent>(Command::resume),
                                  caseOf<StopRecordingIntent>(Command::stop)};

/// Starts `perform` from the general-purpose executor, as the host does, without waiting.
std::shared_ptr<PerformWatch> startPerform(Perform perform, std::shared_ptr<HandlerProbe> probe = nullptr) {
  auto watch = std::make_shared<PerformWatch>();
  platform::startDetached(platform::generalExecutor(), [perform, probe, watch]() -> boost::asio::awaitable<void> {
    const IntentResult result = co_await perform();
    if (probe) watch->handlerFinishedAtCompletion = probe->finished.load();
    watch->emptyResult = result == IntentResult{};
    watch->resumedOnGeneralExecutor = platform::isOnGeneralExecutor();
    watch->done = true;
  });
  return watch;
}

boost::asio::awaitable<void> letOtherWorkRun(std::chrono::milliseconds duration) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, duration);
  co_await timer.async_wait(boost::asio::use_awaitable);
}

class RecordingIntentPerformTest : public CommandCenterTest {};

TEST_F(RecordingIntentPerformTest, WithoutAHandlerEachPerformCompletesWithTheEmptyResult) {
  auto later = std::make_shared<HandlerProbe>(false);
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    for (const IntentCase& intent : intentCases) {
      auto watch = startPerform(intent.perform);
      EXPECT_TRUE(co_await eventually([&] { return watch->done.load(); })) << intent.name;
      EXPECT_TRUE(watch->emptyResult) << intent.name;
      EXPECT_TRUE(watch->resumedOnGeneralExecutor) << intent.name;
    }
    // Nothing was kept for a handler installed afterwards.
    RecordingCommandCenter::shared().setHandler(recordingHandler(later));
    co_await letOtherWorkRun(std::chrono::milliseconds(5));
  });
  EXPECT_THAT(later->received(), testing::IsEmpty());
}

TEST_F(RecordingIntentPerformTest, EachPerformCompletesOnlyAfterTheHandlerHasFinishedWithItsCommand) {
  for (const IntentCase& intent : intentCases) {
    auto probe = std::make_shared<HandlerProbe>(true);
    main.runUntilDone([&]() -> boost::asio::awaitable<void> {
      RecordingCommandCenter::shared().setHandler(recordingHandler(probe));
      auto watch = startPerform(intent.perform, probe);
      EXPECT_TRUE(co_await eventually([&] { return probe->started.load() == 1; }));
      co_await letOtherWorkRun(std::chrono::milliseconds(5));
      EXPECT_FALSE(watch->done) << intent.name << " completed before its handler";
      probe->gate.open();
      EXPECT_TRUE(co_await eventually([&] { return watch->done.load(); }));
      EXPECT_EQ(watch->handlerFinishedAtCompletion, 1) << intent.name;
      EXPECT_TRUE(watch->emptyResult);
      EXPECT_TRUE(watch->resumedOnGeneralExecutor);
    });
    EXPECT_THAT(probe->received(), ElementsAre(intent.command)) << intent.name;
    EXPECT_FALSE(probe->ranOutOfPlace) << "the handler ran on the main actor";
  }
}

TEST_F(RecordingIntentPerformTest, PerformResumesItsAwaiterWhereItWas) {
  auto probe = std::make_shared<HandlerProbe>(false);
  const bool backOnMainActor = main.runUntilDone([&]() -> boost::asio::awaitable<bool> {
    RecordingCommandCenter::shared().setHandler(recordingHandler(probe));
    co_await PauseRecordingIntent{}.perform();
    co_return main.isCurrent();
  });
  EXPECT_TRUE(backOnMainActor);
  EXPECT_THAT(probe->received(), ElementsAre(Command::pause));
  EXPECT_FALSE(probe->ranOutOfPlace);
}

TEST_F(RecordingIntentPerformTest, TwoPerformsBackToBackBothReachTheHandlerAndOverlap) {
  auto probe = std::make_shared<HandlerProbe>(true);
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter::shared().setHandler(recordingHandler(probe));
    auto pause = startPerform(intentCases[0].perform);
    auto resume = startPerform(intentCases[1].perform);
    EXPECT_TRUE(co_await eventually([&] { return probe->started.load() == 2; }))
        << "the second command didn't reach the handler while the first was under way";
    EXPECT_EQ(probe->finished, 0);
    probe->gate.open();
    EXPECT_TRUE(co_await eventually([&] { return pause->done && resume->done; }));
  });
  EXPECT_THAT(probe->received(), UnorderedElementsAre(Command::pause, Command::resume));
}

TEST_F(RecordingIntentPerformTest, APerformWaitingOnAReplacedHandlerWaitsForTheOldOne) {
  auto old = std::make_shared<HandlerProbe>(true);
  auto replacement = std::make_shared<HandlerProbe>(false);
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter& center = RecordingCommandCenter::shared();
    center.setHandler(recordingHandler(old));
    auto stop = startPerform(intentCases[2].perform, old);
    EXPECT_TRUE(co_await eventually([&] { return old->started.load() == 1; }));

    center.setHandler(recordingHandler(replacement));
    co_await ResumeRecordingIntent{}.perform();
    EXPECT_THAT(replacement->received(), ElementsAre(Command::resume));
    EXPECT_FALSE(stop->done);

    old->gate.open();
    EXPECT_TRUE(co_await eventually([&] { return stop->done.load(); }));
    EXPECT_EQ(stop->handlerFinishedAtCompletion, 1);
  });
  EXPECT_THAT(old->received(), ElementsAre(Command::stop));
}

TEST_F(RecordingIntentPerformTest, TheCatalogRunsTheIntentAButtonCarries) {
  auto probe = std::make_shared<HandlerProbe>(false);
  const platform::IntentCatalog catalog = brindlex::recordingIntentCatalog();
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter::shared().setHandler(recordingHandler(probe));
    for (const IntentCase& intent : intentCases) {
      auto perform = catalog.perform(platform::IntentReference{intent.name});
      EXPECT_TRUE(perform.has_value()) << intent.name;
      if (!perform) continue;
      const IntentResult result = co_await std::move(*perform);
      EXPECT_EQ(result, IntentResult{});
    }
  });
  EXPECT_THAT(probe->received(), ElementsAre(Command::pause, Command::resume, Command::stop));

  const auto unknown = catalog.perform("stopRecordingIntent");
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().typeName, "stopRecordingIntent");
  EXPECT_EQ(unknown.error().message(), "no intent is named \"stopRecordingIntent\"");
}

// The host calls perform from its own protocol thread and blocks there until it completes,
// while its main thread drives the main actor.
TEST_F(RecordingIntentPerformTest, AHostThreadCanWaitForPerformWhileTheMainActorRuns) {
  auto probe = std::make_shared<HandlerProbe>(false);
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter::shared().setHandler(recordingHandler(probe));
    co_return;
  });
  std::atomic<bool> done{false};
  IntentResult result;
  std::thread host([&] {
    result = platform::blockingWait(brindlex::recordingIntentCatalog().perform("StopRecordingIntent").value());
    done = true;
  });
  EXPECT_TRUE(main.runUntilDone(eventually([&] { return done.load(); })));
  host.join();
  EXPECT_EQ(result, IntentResult{});
  EXPECT_THAT(probe->received(), ElementsAre(Command::stop));
}

}  // namespace
