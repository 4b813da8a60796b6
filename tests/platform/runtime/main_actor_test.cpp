/*
 * Checks the main actor, an event loop that runs work one piece at a time on whichever thread is
 * driving it. All tests use the same shared instance and drive it from the test thread, through
 * run, poll, runFor or runUntilDone. Work posted while nobody drives just waits in the queue.
 * Since the instance outlives each test, a test must leave no work, guard or running loop behind
 * for the next one.
 */
#include "platform/runtime/main_actor.hpp"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/run_on.hpp"
#include "tests/platform/runtime/runtime_test_support.hpp"

namespace {

using platform::MainActor;
using testing_support::eventually;

TEST(MainActorTest, IsCurrentOnlyInsideItsLoopOnTheDrivingThread) {
  MainActor& main = MainActor::shared();
  EXPECT_FALSE(main.isCurrent()) << "outside the loop";

  // Both flags start at the value that would fail, so a piece that never ran is noticed. Only the
  // second is atomic, because a pool thread writes it.
  bool insideLoop = false;
  std::atomic<bool> onPool{true};
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    insideLoop = main.isCurrent();
    co_await platform::runOn(platform::generalExecutor(), [&]() -> boost::asio::awaitable<void> {
      onPool = main.isCurrent();
      co_return;
    });
  });
  EXPECT_TRUE(insideLoop);
  EXPECT_FALSE(onPool) << "on a thread of the general-purpose executor";
  EXPECT_FALSE(main.isCurrent()) << "after the loop has returned";
}

// Work posted from many threads at once runs one piece at a time, on the driving thread, and
// each poster's pieces run in the order it posted them.
TEST(MainActorTest, RunsWorkFromManyThreadsOneAtATimeInPostingOrder) {
  MainActor& main = MainActor::shared();
  constexpr int posters = 8;
  constexpr int piecesEach = 500;

  // Touched only by the pieces: any overlap is a data race that tsan reports, and trips `busy`.
  bool busy = false;
  int overlaps = 0;
  int offThread = 0;
  // Starting at -1 lets piece 0 pass the check for "previous piece plus one".
  std::vector<int> lastSeen(posters, -1);
  int outOfOrder = 0;
  std::atomic<int> ran{0};
  const std::thread::id driver = std::this_thread::get_id();

  testing_support::ConcurrentPosters postersAtOnce(main.executor(), posters, piecesEach, [&](int poster, int piece) {
    return [&, poster, piece] {
      if (busy) ++overlaps;
      busy = true;
      if (std::this_thread::get_id() != driver || !main.isCurrent()) ++offThread;
      if (lastSeen[poster] != piece - 1) ++outOfOrder;
      lastSeen[poster] = piece;
      busy = false;
      // Counted last, so when all 4000 are in, the plain counters above are final too.
      ran.fetch_add(1);
    };
  });
  // The loop runs while the posters are still posting, which is what makes them compete. Joining
  // comes afterwards.
  const bool allRan = main.runUntilDone(eventually([&] { return ran.load() == posters * piecesEach; }));
  postersAtOnce.join();

  EXPECT_TRUE(allRan);
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(offThread, 0);
  EXPECT_EQ(outOfOrder, 0);
}

TEST(MainActorTest, RunReturnsWhenWorkRunsOutAndPollRunsOnlyWhatIsReady) {
  MainActor& main = MainActor::shared();
  EXPECT_EQ(main.run(), 0u) << "nothing to do";

  int ran = 0;
  boost::asio::post(main.executor(), [&] {
    ++ran;
    boost::asio::post(main.executor(), [&] { ++ran; });
  });
  // The first piece posts the second while poll is running, and poll goes on until nothing is
  // ready, so it counts both.
  EXPECT_EQ(main.poll(), 2u) << "work posted by work that ran is ready too";
  EXPECT_EQ(ran, 2);

  boost::asio::post(main.executor(), [&] { ++ran; });
  // The loop can be run again after it has run out of work.
  EXPECT_EQ(main.run(), 1u);
  EXPECT_EQ(ran, 3);
}

TEST(MainActorTest, StopFromAnotherThreadEndsAKeptAliveRunAndALaterRunStartsAfresh) {
  MainActor& main = MainActor::shared();
  {
    // The guard lives only in this block. If it lasted to the second run below, that run would
    // never run out of work.
    MainActor::KeepAlive keepAlive = main.keepAlive();
    std::atomic<bool> started{false};
    boost::asio::post(main.executor(), [&] { started = true; });
    // The flag is set by a piece of the loop itself, so stop() comes while the loop is running and
    // not before it.
    std::thread stopper([&] {
      while (!started) std::this_thread::yield();
      main.stop();
    });
    main.run();  // returns only because of stop(): the guard keeps it from running out of work
    stopper.join();
    EXPECT_TRUE(started);
  }
  int ran = 0;
  boost::asio::post(main.executor(), [&] { ++ran; });
  EXPECT_EQ(main.run(), 1u);
  EXPECT_EQ(ran, 1);
}

TEST(MainActorTest, RunForReturnsAfterItsDurationWhenKeptAlive) {
  MainActor& main = MainActor::shared();
  MainActor::KeepAlive keepAlive = main.keepAlive();
  int ran = 0;
  boost::asio::post(main.executor(), [&] { ++ran; });
  // The guard keeps the loop from ending early, so the time limit ends it, and the one piece that
  // ran is still counted.
  EXPECT_EQ(main.runFor(std::chrono::milliseconds(20)), 1u);
  EXPECT_EQ(ran, 1);
}

TEST(MainActorTest, RunUntilDoneGivesTheValueOrRethrows) {
  MainActor& main = MainActor::shared();
  EXPECT_EQ(main.runUntilDone([]() -> boost::asio::awaitable<int> { co_return 7; }), 7);
  EXPECT_THROW(main.runUntilDone([]() -> boost::asio::awaitable<void> {
    throw std::runtime_error("failed on purpose");
    // Never reached, but it makes the lambda a coroutine. Without it the exception would leave the
    // call itself instead of travelling through the awaitable.
    co_return;
  }),
               std::runtime_error);
  // A stop() before the run doesn't cut it short.
  main.stop();
  EXPECT_EQ(main.runUntilDone([]() -> boost::asio::awaitable<int> { co_return 8; }), 8);
}

TEST(MainActorDeathTest, MainActorOnlyCodeCalledFromAnotherThreadAborts) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is made in debug builds";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The test thread drives no loop here, so it counts as another thread just like the new one in
  // the next check.
  EXPECT_DEATH(MainActor::shared().assertIsCurrent(), "must run on the main actor, but was called from another thread");
  EXPECT_DEATH({ std::thread([] { MainActor::shared().assertIsCurrent(); }).join(); }, "must run on the main actor");
#endif
}

TEST(MainActorDeathTest, ASecondThreadDrivingAtTheSameTimeAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        MainActor& main = MainActor::shared();
        std::atomic<bool> driving{false};
        std::thread other([&] {
          main.runUntilDone([&]() -> boost::asio::awaitable<void> {
            // Set from inside the coroutine, so the test thread goes on to poll only when the
            // other thread is really driving.
            driving = true;
            // The condition never holds, which keeps the other thread in the loop for up to 30
            // seconds while poll runs into it.
            co_await eventually([] { return false; }, std::chrono::seconds(30));
          });
        });
        while (!driving) std::this_thread::yield();
        main.poll();
        other.join();
      },
      "the main actor is already driven by another thread");
}

}  // namespace
