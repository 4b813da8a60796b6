/*
 * Checks how work crosses between the main actor and the general-purpose executor, and how
 * results, exceptions and cancellation come back to the awaiter. The test thread plays the main
 * actor's host: hops to the main actor finish while it is inside `runUntilDone` or
 * `driveMainActorUntil`. Work on other threads reports through captured flags, with an atomic
 * `done` set last, so the plain ones are complete once it is seen. The cancellation tests instead
 * let a CancellableCaller await the operation and cancel it at a chosen moment.
 */
#include "platform/runtime/run_on.hpp"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <array>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/runtime/blocking_wait.hpp"
#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/start_detached.hpp"
#include "tests/platform/runtime/runtime_test_support.hpp"

namespace {

using platform::generalExecutor;
using platform::MainActor;
using testing_support::AsyncGate;
using testing_support::CancellableCaller;
using testing_support::driveMainActorUntil;
using testing_support::eventually;
using testing_support::waitUntil;

TEST(RunOnTest, RunsTheOperationThereAndResumesTheAwaiterOnItsOwnExecutor) {
  MainActor& main = MainActor::shared();
  struct Where {
    bool inside = false;
    // Starts at the value the test rejects, as the other two do, so an operation that never ran
    // can't pass.
    bool insideMain = true;
    bool afterOnMain = false;
  };
  const Where where = main.runUntilDone([&]() -> boost::asio::awaitable<Where> {
    Where seen;
    const int value = co_await platform::runOn(generalExecutor(), [&]() -> boost::asio::awaitable<int> {
      seen.inside = platform::isOnGeneralExecutor();
      seen.insideMain = main.isCurrent();
      co_return 41;
    });
    // EXPECT rather than ASSERT: a failing ASSERT uses a plain `return`, which a coroutine can't
    // contain.
    EXPECT_EQ(value, 41);
    seen.afterOnMain = main.isCurrent();
    co_return seen;
  });
  EXPECT_TRUE(where.inside);
  EXPECT_FALSE(where.insideMain);
  EXPECT_TRUE(where.afterOnMain);
}

TEST(RunOnTest, OnMainActorRunsThereAndComesBackToTheGeneralExecutor) {
  MainActor& main = MainActor::shared();
  std::atomic<bool> done{false};
  bool functionOnMain = false;
  bool operationOnMain = false;
  std::atomic<bool> backOnPool{false};
  platform::startDetached(generalExecutor(), [&]() -> boost::asio::awaitable<void> {
    // Takes a plain function here and gives its return value; the next call passes an awaitable
    // already made, hence the `()` after that lambda.
    const int value = co_await platform::onMainActor([&] {
      functionOnMain = main.isCurrent();
      return 5;
    });
    // The captures live in the closure, not in the coroutine's frame; the temporary closure lasts
    // until this whole co_await expression ends, so they stay valid throughout.
    co_await platform::onMainActor([&]() -> boost::asio::awaitable<void> {
      operationOnMain = main.isCurrent();
      co_return;
    }());
    backOnPool = platform::isOnGeneralExecutor() && value == 5;
    done = true;
  });
  // `eventually` suspends on a timer between its looks at `done`, which leaves the main actor free
  // to run the two calls above.
  EXPECT_TRUE(main.runUntilDone(eventually([&] { return done.load(); })));
  EXPECT_TRUE(functionOnMain);
  EXPECT_TRUE(operationOnMain);
  EXPECT_TRUE(backOnPool);
}

TEST(RunOnTest, AnExceptionReachesTheAwaiter) {
  MainActor& main = MainActor::shared();
  const bool caught = main.runUntilDone([]() -> boost::asio::awaitable<bool> {
    try {
      co_await platform::runOn(generalExecutor(), []() -> boost::asio::awaitable<void> {
        throw std::runtime_error("failed on purpose");
        // Never reached, but it makes the lambda a coroutine: without it the exception would leave
        // the call itself, not the awaited operation.
        co_return;
      });
    } catch (const std::runtime_error&) {
      co_return true;
    }
    co_return false;
  });
  EXPECT_TRUE(caught);
}

TEST(BlockingWaitTest, WaitsFromAHostThreadWhileTheMainActorRuns) {
  MainActor& main = MainActor::shared();
  std::atomic<bool> done{false};
  int value = 0;
  bool rethrown = false;
  std::thread host([&] {
    // The value also tells where the function ran: 3 on the main actor, -1 elsewhere. This thread
    // blocks meanwhile, so the test thread has to drive the actor.
    value = platform::blockingWait(platform::onMainActor([&] { return main.isCurrent() ? 3 : -1; }));
    try {
      platform::blockingWait(platform::onMainActor([]() -> boost::asio::awaitable<void> {
        throw std::runtime_error("failed on purpose");
        co_return;
      }()));
    } catch (const std::runtime_error&) {
      rethrown = true;
    }
    done = true;
  });
  EXPECT_TRUE(main.runUntilDone(eventually([&] { return done.load(); })));
  host.join();
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(rethrown);
}

// The waiting thread lends itself to the general-purpose executor meanwhile, and is a host
// thread again once its wait is over: the operation's steps, before and after a hop, run on the
// general-purpose executor wherever they run, and the host thread is not on it afterwards.
TEST(BlockingWaitTest, AWaitingThreadLentToTheGeneralExecutorIsAHostThreadAgainAfterwards) {
  std::atomic<bool> done{false};
  std::array<bool, 2> stepsOnGeneral{};
  bool onGeneralAfterwards = true;
  std::thread host([&] {
    stepsOnGeneral = platform::blockingWait([]() -> boost::asio::awaitable<std::array<bool, 2>> {
      const bool before = platform::isOnGeneralExecutor();
      // An empty hop, there to make the coroutine leave and be resumed, so that the second reading
      // is taken after a resumption.
      co_await platform::onMainActor([] {});
      co_return std::array<bool, 2>{before, platform::isOnGeneralExecutor()};
    }());
    onGeneralAfterwards = platform::isOnGeneralExecutor();
    done = true;
  });
  // Polls the main actor from this thread; without that the hop would never complete and the host
  // would stay blocked.
  EXPECT_TRUE(driveMainActorUntil([&] { return done.load(); }));
  host.join();
  EXPECT_TRUE(stepsOnGeneral[0]);
  EXPECT_TRUE(stepsOnGeneral[1]);
  EXPECT_FALSE(onGeneralAfterwards);
}

// A hop is not a point where the awaiter's cancellation can cut the work short: what was
// started on the other executor runs to its end, and the awaiter gets its value.
TEST(RunOnTest, AnOperationStartedElsewhereRunsToItsEndWhenItsAwaiterIsCancelled) {
  AsyncGate gate;
  // Shared and captured by value, because a failed ASSERT leaves the test while the operation may
  // still be running and writing to the flags.
  auto started = std::make_shared<std::atomic<bool>>(false);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  const CancellableCaller caller([gate, started, finished]() -> boost::asio::awaitable<bool> {
    // Named, and awaited in a statement of its own: g++ 12 may destroy a temporary twice
    // inside a co_await or a co_return of one.
    auto operation = platform::runOn(generalExecutor(), [gate, started, finished]() -> boost::asio::awaitable<int> {
      *started = true;
      // Holds the operation between its two flags, so the cancellation arrives when it has started
      // and can't have finished.
      co_await gate.wait();
      *finished = true;
      co_return 7;
    });
    const int value = co_await std::move(operation);
    co_return value == 7;
  });
  ASSERT_TRUE(waitUntil([&] { return started->load(); }));
  // Cancelled before the gate opens; the other way round, the operation could finish first and the
  // test would prove nothing.
  ASSERT_TRUE(caller.cancel());
  gate.open();
  ASSERT_TRUE(waitUntil([&] { return caller.state().done.load(); }));
  EXPECT_FALSE(caller.state().failure);
  EXPECT_TRUE(finished->load());
  EXPECT_TRUE(caller.state().gaveTheResult);
  // Shows that the cancellation did reach the caller, so the result above wasn't delivered merely
  // because the signal got lost.
  EXPECT_TRUE(caller.state().sawCancellation);
}

TEST(RunOnTest, ACallOnTheMainActorRunsOnceAndDeliversItsResultWhenItsAwaiterIsCancelledMeanwhile) {
  auto calls = std::make_shared<std::atomic<int>>(0);
  const CancellableCaller caller([calls]() -> boost::asio::awaitable<bool> {
    auto call = platform::onMainActor([calls] {
      calls->fetch_add(1);
      return MainActor::shared().isCurrent() ? 9 : -1;
    });
    const int value = co_await std::move(call);
    co_return value == 9;
  });
  // `awaiting` is set on the caller's strand just before it awaits, and the cancellation is posted
  // to that same strand, so it runs once the caller has suspended.
  ASSERT_TRUE(waitUntil([&] { return caller.state().awaiting.load(); }));
  // The call waits for the main actor, which nobody drives yet.
  ASSERT_TRUE(caller.cancel());
  // Only now can the queued call run; the count below would be 0 had cancelling dropped it, and 2
  // had it been repeated.
  ASSERT_TRUE(driveMainActorUntil([&] { return caller.state().done.load(); }));
  EXPECT_FALSE(caller.state().failure);
  EXPECT_TRUE(caller.state().gaveTheResult);
  EXPECT_TRUE(caller.state().sawCancellation);
  EXPECT_EQ(calls->load(), 1);
}

TEST(RuntimeHelpersDeathTest, MisuseFailsLoudly) {
  // Runs each death test in a freshly started process, since a bare fork would not carry over the
  // executor's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(MainActor::shared().runUntilDone([]() -> boost::asio::awaitable<void> {
    platform::blockingWait(platform::onMainActor([] {}));
    co_return;
  }),
               "blockingWait on the main actor would wait on itself");
  // The exception is thrown on another thread, so the statement sleeps to keep the process alive
  // until then; the expected death cuts the sleep short.
  EXPECT_DEATH(
      {
        platform::startDetached(generalExecutor(), []() -> boost::asio::awaitable<void> {
          throw std::runtime_error("nobody listens");
          co_return;
        });
        std::this_thread::sleep_for(std::chrono::seconds(30));
      },
      "a detached operation threw: nobody listens");
}

}  // namespace
