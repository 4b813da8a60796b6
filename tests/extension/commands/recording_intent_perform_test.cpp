/*
 * Follows a recording intent's perform from its caller to the handler installed in the shared
 * command center and back. A test installs a handler that reports to a HandlerProbe, starts
 * perform, and lets the main actor run until the probe or a PerformWatch shows the step it waits
 * for. Several tests hold perform open by keeping the probe's gate shut, then look at what has and
 * hasn't happened. The command center is shared, so a test that expects a handler call installs
 * its own handler first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
using testing_support::CancellableCaller;
using testing_support::Command;
using testing_support::CommandCenterTest;
using testing_support::driveMainActorUntil;
using testing_support::eventually;
using testing_support::HandlerProbe;
using testing_support::recordingHandler;
using testing_support::settle;
using testing_support::waitUntil;

/// How a perform that nobody on the main actor awaits has ended.
struct PerformWatch {
  // Set last by startPerform, so a thread that reads true here also finds the other fields in
  // their final state.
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
  // The name is a plain C string, so this relies on typeName viewing a null-terminated text that
  // lives as long as the table. The intent is a temporary, gone before the awaitable first runs,
  // as Asio awaitables start when awaited; the result must not depend on that object.
  return {Intent::typeName.data(), command, [] { return Intent{}.perform(); }};
}

// Tests below pick entries by position, 0 for pause, 1 for resume and 2 for stop, and the catalog
// test expects the commands in this order, so keep it when adding to the table.
const IntentCase intentCases[] = {caseOf<PauseRecordingIntent>(Command::pause),
                                  caseOf<ResumeRecordingIntent>(Command::resume),
                                  caseOf<StopRecordingIntent>(Command::stop)};

/// Starts `perform` from the general-purpose executor, as the host does, without waiting.
std::shared_ptr<PerformWatch> startPerform(const Perform& perform,
                                           const std::shared_ptr<HandlerProbe>& probe = nullptr) {
  auto watch = std::make_shared<PerformWatch>();
  // The captures are copies because this function returns while the coroutine may still be
  // running; references to its parameters could dangle.
  platform::startDetached(platform::generalExecutor(), [perform, probe, watch]() -> boost::asio::awaitable<void> {
    const IntentResult result = co_await perform();
    // Read straight after the await, before anything else can let the handler catch up: 1 means
    // that it had finished by then, 0 that perform came back early. Without a probe the count
    // stays -1.
    if (probe) watch->handlerFinishedAtCompletion = probe->finished.load();
    watch->emptyResult = result == IntentResult{};
    watch->resumedOnGeneralExecutor = platform::isOnGeneralExecutor();
    watch->done = true;
  });
  return watch;
}

class RecordingIntentPerformTest : public CommandCenterTest {};

TEST_F(RecordingIntentPerformTest, WithoutAHandlerEachPerformCompletesWithTheEmptyResult) {
  auto later = std::make_shared<HandlerProbe>(false);
  for (const IntentCase& intent : intentCases) {
    auto watch = startPerform(intent.perform);
    EXPECT_TRUE(driveMainActorUntil([&] { return watch->done.load(); })) << intent.name;
    EXPECT_TRUE(watch->emptyResult) << intent.name;
    EXPECT_TRUE(watch->resumedOnGeneralExecutor) << intent.name;
  }
  // Nothing was kept for a handler installed afterwards.
  setSharedHandler(recordingHandler(later));
  settle();
  EXPECT_THAT(later->received(), testing::IsEmpty());
}

TEST_F(RecordingIntentPerformTest, EachPerformCompletesOnlyAfterTheHandlerHasFinishedWithItsCommand) {
  for (const IntentCase& intent : intentCases) {
    // With true the handler stays unfinished until gate.open(), which gives the test a stretch of
    // time in which perform must still be pending.
    auto probe = std::make_shared<HandlerProbe>(true);
    setSharedHandler(recordingHandler(probe));
    auto watch = startPerform(intent.perform, probe);
    ASSERT_TRUE(driveMainActorUntil([&] { return probe->started.load() == 1; })) << intent.name;
    settle();
    EXPECT_FALSE(watch->done) << intent.name << " completed before its handler";
    probe->gate.open();
    EXPECT_TRUE(driveMainActorUntil([&] { return watch->done.load(); })) << intent.name;
    EXPECT_EQ(watch->handlerFinishedAtCompletion, 1) << intent.name;
    EXPECT_TRUE(watch->emptyResult);
    EXPECT_TRUE(watch->resumedOnGeneralExecutor);
    EXPECT_THAT(probe->received(), ElementsAre(intent.command)) << intent.name;
    EXPECT_FALSE(probe->ranOutOfPlace) << "the handler ran on the main actor";
  }
}

// A host may give up on a perform it has started (its task cancelled, say): the command still
// reaches the handler once, and perform still completes with the empty result. The caller runs
// on a strand of its own and this thread drives the main actor, so each cancellation lands at
// a known step: while perform's hop to the main actor waits, while the handler is busy, and
// while perform's way back waits for the main actor.
TEST_F(RecordingIntentPerformTest, ACallerCancelledAtAnyStepStillHasItsCommandHandledOnceAndGetsTheEmptyResult) {
  enum class Step { beforeTheHopToTheMainActor, whileTheHandlerIsBusy, onTheWayBack };
  const struct {
    const char* name;
    Step step;
  } steps[] = {{"before the hop to the main actor", Step::beforeTheHopToTheMainActor},
               {"while the handler is busy", Step::whileTheHandlerIsBusy},
               {"on the way back", Step::onTheWayBack}};
  for (const auto& cancelled : steps) {
    for (const IntentCase& intent : intentCases) {
      SCOPED_TRACE(std::string(intent.name) + " cancelled " + cancelled.name);
      auto probe = std::make_shared<HandlerProbe>(true);
      setSharedHandler(recordingHandler(probe));
      const CancellableCaller caller([perform = intent.perform]() -> boost::asio::awaitable<bool> {
        // Two statements: g++ 12 may destroy a temporary twice in a co_return of a co_await.
        const IntentResult result = co_await perform();
        co_return result == IntentResult{};
      });
      // Waits without driving the main actor, so once the caller is awaiting, its hop can't have
      // been served yet and the first cancellation lands ahead of it.
      ASSERT_TRUE(waitUntil([&] { return caller.state().awaiting.load(); }));
      if (cancelled.step == Step::beforeTheHopToTheMainActor) {
        ASSERT_TRUE(caller.cancel());
      }
      // The second condition ends the wait at once when perform gives up early, so that the next
      // assertion can name the reason; otherwise this line would fail first, without saying why.
      ASSERT_TRUE(driveMainActorUntil([&] { return probe->started.load() == 1 || caller.state().done.load(); }));
      ASSERT_EQ(probe->started, 1) << "perform ended before its command reached the handler";
      if (cancelled.step == Step::whileTheHandlerIsBusy) {
        ASSERT_TRUE(caller.cancel());
      }
      probe->gate.open();
      // Again the main actor isn't driven: the handler finishes off it, and perform's return stays
      // queued there until the last cancellation has been sent.
      ASSERT_TRUE(waitUntil([&] { return probe->finished.load() == 1; }));
      if (cancelled.step == Step::onTheWayBack) {
        ASSERT_TRUE(caller.cancel());
      }
      ASSERT_TRUE(driveMainActorUntil([&] { return caller.state().done.load(); }));

      EXPECT_FALSE(caller.state().failure) << "perform failed";
      EXPECT_TRUE(caller.state().gaveTheResult) << "perform gave something else than the empty result";
      // Shows that the case tested something: without it, a cancel that went nowhere would pass
      // like a perform that survived it.
      EXPECT_TRUE(caller.state().sawCancellation) << "the cancellation never reached the caller";
      settle();
      EXPECT_THAT(probe->received(), ElementsAre(intent.command));
      EXPECT_EQ(probe->finished, 1);
    }
  }
}

TEST_F(RecordingIntentPerformTest, PerformResumesItsAwaiterWhereItWas) {
  auto probe = std::make_shared<HandlerProbe>(false);
  // The captures can be references because runUntilDone returns after the coroutine has ended, and
  // the locals outlive it. Unlike startPerform, this awaits from the main actor, so that is where
  // perform must come back to.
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
    // Both handlers are held at the gate, so the count can reach 2 if the commands overlap; a
    // center that ran them one after the other would stay at 1. Awaiting eventually suspends this
    // coroutine, which leaves the main actor free to take the hops.
    EXPECT_TRUE(co_await eventually([&] { return probe->started.load() == 2; }))
        << "the second command didn't reach the handler while the first was under way";
    EXPECT_EQ(probe->finished, 0);
    probe->gate.open();
    EXPECT_TRUE(co_await eventually([&] { return pause->done && resume->done; }));
  });
  // There is no order between the two: they start separately on the general executor, and either
  // may reach the main actor first.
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
    // Awaited to its end while the old handler is still held, so a new command neither goes to the
    // old handler nor waits for it.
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
  // Needs no atomic: the host thread writes it and this thread reads it after join, which puts the
  // write before the read.
  IntentResult result;
  std::thread host([&] {
    // Blocks the host thread. On the thread that drives the main actor the same call would wait
    // forever, as perform needs that actor to move on.
    result = platform::blockingWait(brindlex::recordingIntentCatalog().perform("StopRecordingIntent").value());
    done = true;
  });
  EXPECT_TRUE(main.runUntilDone(eventually([&] { return done.load(); })));
  host.join();
  EXPECT_EQ(result, IntentResult{});
  EXPECT_THAT(probe->received(), ElementsAre(Command::stop));
}

}  // namespace
