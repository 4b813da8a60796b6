/*
 * Pins down what a send through the shared recording command center promises while its handler is
 * missing, busy, cleared, replaced or throwing. A probe with a gate holds a handler midway, so a
 * test can act during a call: it starts the send, waits until the probe counts the call as
 * started, acts, opens the gate, and then waits for the send to end. Acting before the call has
 * started would race with the send's reading of the handler. The center is shared by the whole
 * process, so the fixture empties it around each of its tests. Misuse that aborts is checked in
 * separate death tests.
 */
#include "extension/commands/recording_command_center.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/runtime/run_on.hpp"
#include "platform/runtime/start_detached.hpp"
#include "tests/extension/commands/command_test_support.hpp"

namespace {

using brindlex::RecordingCommandCenter;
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

/// Starts `center.send(command)` on the main actor without waiting; `done` is set when it ends.
std::shared_ptr<std::atomic<bool>> startSend(Command command) {
  // The flag is owned jointly by the caller and the detached coroutine, so it stays valid
  // whichever of the two ends first.
  auto done = std::make_shared<std::atomic<bool>>(false);
  platform::startDetached(platform::MainActor::shared().executor(), [command, done]() -> boost::asio::awaitable<void> {
    // The center is looked up inside the coroutine, which runs on the main actor, because
    // `shared()` may be called only there.
    co_await RecordingCommandCenter::shared().send(command);
    *done = true;
  });
  return done;
}

TEST_F(CommandCenterTest, SharedIsOneCenterAndHandlerReadsBackWhatWasWritten) {
  main.runUntilDone([]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter& center = RecordingCommandCenter::shared();
    EXPECT_EQ(&center, &RecordingCommandCenter::shared());
    EXPECT_EQ(center.handler(), nullptr);

    auto handler = std::make_shared<const RecordingCommandCenter::Handler>(
        recordingHandler(std::make_shared<HandlerProbe>(false)));
    // Passing a shared pointer lets the next check compare identity: the center must hand back
    // this very object, not a copy of the function.
    center.setHandler(handler);
    EXPECT_EQ(center.handler(), handler);
    center.setHandler(RecordingCommandCenter::Handler());
    EXPECT_EQ(center.handler(), nullptr) << "an empty function clears";
    // The pointer itself is not null here, so a center that tested only the pointer would keep a
    // handler that can't be called.
    center.setHandler(std::make_shared<const RecordingCommandCenter::Handler>());
    EXPECT_EQ(center.handler(), nullptr) << "so does a reference to an empty function";
    center.setHandler(handler);
    center.clearHandler();
    EXPECT_EQ(center.handler(), nullptr);
    EXPECT_EQ(handler.use_count(), 1) << "clearing drops the center's reference";
    co_return;
  });
}

TEST_F(CommandCenterTest, SendWithoutAHandlerCompletesAtOnceAndIsNotKeptForALaterOne) {
  auto probe = std::make_shared<HandlerProbe>(false);
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter& center = RecordingCommandCenter::shared();
    // Each send is awaited in turn, so a send that waited for a handler to appear would keep
    // `runUntilDone` from returning.
    for (const Command command : brindlex::allRecordingCommands) co_await center.send(command);
    co_return;
  });
  setSharedHandler(recordingHandler(probe));
  settle();
  EXPECT_THAT(probe->received(), testing::IsEmpty());
}

TEST_F(CommandCenterTest, SendWaitsForTheHandlerWhichRunsOffTheMainActor) {
  auto probe = std::make_shared<HandlerProbe>(true);
  setSharedHandler(recordingHandler(probe));
  auto done = startSend(Command::resume);
  // Without this wait, `*done` could be false below merely because the send had not begun yet.
  ASSERT_TRUE(driveMainActorUntil([&] { return probe->started.load() == 1; }));
  settle();
  EXPECT_FALSE(*done) << "send completed while its handler was still busy";
  probe->gate.open();
  EXPECT_TRUE(driveMainActorUntil([&] { return done->load(); }));
  // The probe raises `finished` before the handler returns, so once the send is done the count
  // needs no further waiting.
  EXPECT_EQ(probe->finished, 1);
  EXPECT_FALSE(probe->ranOutOfPlace);
  EXPECT_THAT(probe->received(), ElementsAre(Command::resume));
}

// A send, once its awaiter has started it, is not cut short by the awaiter's cancellation: the
// handler gets the command once and the send completes normally.
TEST_F(CommandCenterTest, AnAwaiterCancelledWhileTheHandlerIsBusyStillSeesTheSendComplete) {
  auto probe = std::make_shared<HandlerProbe>(true);
  setSharedHandler(recordingHandler(probe));
  const CancellableCaller caller([]() -> boost::asio::awaitable<bool> {
    RecordingCommandCenter* const center =
        co_await platform::onMainActor([] { return &RecordingCommandCenter::shared(); });
    co_await center->send(Command::stop);
    co_return true;
  });
  ASSERT_TRUE(driveMainActorUntil([&] { return probe->started.load() == 1; }));
  // The cancellation has to fall between the handler's start and the opening of the gate; earlier
  // or later it would not meet a busy handler.
  ASSERT_TRUE(caller.cancel());
  probe->gate.open();
  ASSERT_TRUE(driveMainActorUntil([&] { return caller.state().done.load(); }));
  EXPECT_FALSE(caller.state().failure) << "send failed";
  EXPECT_TRUE(caller.state().gaveTheResult);
  // Shows that the cancellation did arrive, so the normal result above is not just a cancel that
  // came to nothing.
  EXPECT_TRUE(caller.state().sawCancellation);
  EXPECT_THAT(probe->received(), ElementsAre(Command::stop));
  EXPECT_EQ(probe->finished, 1);
}

TEST_F(CommandCenterTest, TwoSendsBackToBackBothReachTheHandlerAndOverlap) {
  auto probe = std::make_shared<HandlerProbe>(true);
  // Checks inside these coroutines use `EXPECT_`, since the `ASSERT_` macros expand to a plain
  // `return`, which a coroutine can't contain.
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter::shared().setHandler(recordingHandler(probe));
    auto first = startSend(Command::pause);
    auto second = startSend(Command::stop);
    // Both calls begin while the first is still held: sends are neither serialised nor queued.
    EXPECT_TRUE(co_await eventually([&] { return probe->started.load() == 2; }));
    EXPECT_EQ(probe->finished, 0);
    probe->gate.open();
    EXPECT_TRUE(co_await eventually([&] { return first->load() && second->load(); }));
  });
  // The two calls may run on different threads, so the order in which they are recorded is not
  // fixed.
  EXPECT_THAT(probe->received(), UnorderedElementsAre(Command::pause, Command::stop));
}

TEST_F(CommandCenterTest, ClearingDuringACallLetsItFinishOnTheOldHandlerAndTheNextSendFindsNone) {
  auto probe = std::make_shared<HandlerProbe>(true);
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> capturedByHandler = captured;
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter& center = RecordingCommandCenter::shared();
    // Moving `captured` leaves the handler as its sole owner, so the weak pointer expires exactly
    // when the last copy of the callable is destroyed.
    center.setHandler(recordingHandler(probe, std::move(captured)));
    auto first = startSend(Command::pause);
    EXPECT_TRUE(co_await eventually([&] { return probe->started.load() == 1; }));

    center.clearHandler();
    EXPECT_FALSE(capturedByHandler.expired()) << "the call under way keeps the callable and its captures";
    co_await center.send(Command::resume);  // finds no handler, and completes at once
    // The later send has completed while the earlier one is still held, so neither waits for the
    // other.
    EXPECT_FALSE(*first);

    probe->gate.open();
    EXPECT_TRUE(co_await eventually([&] { return first->load(); }));
    EXPECT_TRUE(capturedByHandler.expired()) << "the callable outlived the call that held it";
  });
  EXPECT_THAT(probe->received(), ElementsAre(Command::pause));
  EXPECT_EQ(probe->finished, 1);
}

TEST_F(CommandCenterTest, ReplacingDuringACallLeavesItOnTheOldHandlerAndTheNextSendUsesTheNewOne) {
  auto old = std::make_shared<HandlerProbe>(true);
  // The replacement doesn't hold at its gate, because the send to it is awaited directly and
  // nothing here would open that gate.
  auto replacement = std::make_shared<HandlerProbe>(false);
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter& center = RecordingCommandCenter::shared();
    center.setHandler(recordingHandler(old));
    auto first = startSend(Command::stop);
    EXPECT_TRUE(co_await eventually([&] { return old->started.load() == 1; }));

    center.setHandler(recordingHandler(replacement));
    co_await center.send(Command::pause);
    EXPECT_THAT(replacement->received(), ElementsAre(Command::pause));
    EXPECT_FALSE(*first) << "the first call is still on the old handler";

    old->gate.open();
    EXPECT_TRUE(co_await eventually([&] { return first->load(); }));
  });
  EXPECT_THAT(old->received(), ElementsAre(Command::stop));
  EXPECT_EQ(old->finished, 1);
}

TEST_F(CommandCenterTest, TheMainActorRunsOtherWorkWhileAHandlerWaits) {
  auto probe = std::make_shared<HandlerProbe>(true);
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter::shared().setHandler(recordingHandler(probe));
    auto done = startSend(Command::pause);
    EXPECT_TRUE(co_await eventually([&] { return probe->started.load() == 1; }));

    // Work posted from elsewhere gets through while the send waits.
    constexpr int pieces = 100;
    std::atomic<int> ran{0};
    std::thread poster([&] {
      for (int i = 0; i < pieces; ++i) boost::asio::post(main.executor(), [&] { ran.fetch_add(1); });
    });
    // Waiting with `co_await` suspends this coroutine and frees the main actor for the posted
    // pieces. Once all 100 have run, the poster has nothing left to post, so the join that follows
    // is brief.
    EXPECT_TRUE(co_await eventually([&] { return ran.load() == pieces; }));
    poster.join();
    EXPECT_FALSE(*done);

    probe->gate.open();
    EXPECT_TRUE(co_await eventually([&] { return done->load(); }));
  });
}

TEST(CommandCenterDeathTest, UsingTheCenterOffTheMainActorAborts) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is made in debug builds";
#else
  // The threadsafe style starts the test program afresh for each death check instead of only
  // forking, which matters where other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const message = "must run on the main actor, but was called from another thread";
  EXPECT_DEATH((void)RecordingCommandCenter::shared(), message);
  // The pointer is obtained properly on the main actor and then used from a new thread, so it is
  // `handler()` that must abort, not `shared()`.
  EXPECT_DEATH(
      {
        RecordingCommandCenter* center = platform::MainActor::shared().runUntilDone(
            []() -> boost::asio::awaitable<RecordingCommandCenter*> { co_return &RecordingCommandCenter::shared(); });
        std::thread([center] { (void)center->handler(); }).join();
      },
      message);
  // Here the caller is the same thread that just drove the main actor. Once `runUntilDone` has
  // returned, that thread no longer counts as being on it.
  EXPECT_DEATH(
      {
        RecordingCommandCenter* center = platform::MainActor::shared().runUntilDone(
            []() -> boost::asio::awaitable<RecordingCommandCenter*> { co_return &RecordingCommandCenter::shared(); });
        center->clearHandler();
      },
      message);
#endif
}

TEST(CommandCenterDeathTest, AHandlerThatThrowsAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(platform::MainActor::shared().runUntilDone([]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter& center = RecordingCommandCenter::shared();
    // The unreachable `co_return` makes this lambda a coroutine, so the exception is thrown while
    // the handler's body runs and not by the call that creates the awaitable.
    center.setHandler([](Command) -> boost::asio::awaitable<void> {
      throw std::runtime_error("out of disk");
      co_return;
    });
    co_await center.send(Command::stop);
  }),
               "a recording command handler threw, and handlers can't fail: out of disk");
}

}  // namespace
