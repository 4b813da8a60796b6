/*
 * Checks the shared thread pool: real parallelism, exactly one run per posted piece, the
 * difference between post and dispatch, timers, and what an escaping exception does. The test
 * thread is not one of the pool's threads, so it posts work and then waits on latches or polls
 * atomics for the outcome. Most pieces refer to locals of the test, which therefore has to wait
 * for them before it returns.
 */
#include "platform/runtime/general_executor.hpp"

#include <gtest/gtest.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/runtime/blocking_wait.hpp"
#include "tests/platform/runtime/runtime_test_support.hpp"

namespace {

using platform::generalExecutor;
using testing_support::waitUntil;

TEST(GeneralExecutorTest, RunsAsManyPiecesAtOnceAsItHasThreads) {
  const std::size_t threads = platform::generalExecutorThreadCount();
  // hardware_concurrency may return 0 when the count is unknown, so the lower bound of two is
  // checked separately.
  EXPECT_GE(threads, 2u);
  EXPECT_GE(threads, std::thread::hardware_concurrency());
  EXPECT_FALSE(platform::isOnGeneralExecutor());

  // Each piece blocks until all have started, which only works if they run side by side.
  std::latch allStarted(static_cast<std::ptrdiff_t>(threads));
  std::latch allDone(static_cast<std::ptrdiff_t>(threads));
  std::mutex idsMutex;
  std::set<std::thread::id> ids;
  for (std::size_t i = 0; i < threads; ++i) {
    boost::asio::post(generalExecutor(), [&] {
      {
        // The lock ends before the latch wait. Held across it, it would keep the other pieces from
        // arriving, and none would get past the latch.
        std::lock_guard lock(idsMutex);
        ids.insert(std::this_thread::get_id());
      }
      allStarted.arrive_and_wait();
      allDone.count_down();
    });
  }
  allDone.wait();
  // No thread can take a second piece while its first is blocked, so as many pieces as threads
  // means as many different ids.
  EXPECT_EQ(ids.size(), threads);
}

// Every piece posted from many threads at once runs exactly once.
TEST(GeneralExecutorTest, RunsEveryPiecePostedFromManyThreadsOnce) {
  constexpr int posters = 8;
  constexpr int piecesEach = 2000;
  std::vector<std::atomic<int>> runs(posters * piecesEach);
  testing_support::ConcurrentPosters(generalExecutor(), posters, piecesEach, [&runs](int poster, int piece) {
    // Each piece gets a slot of its own: poster 3, piece 5 counts in slot 3 * 2000 + 5 = 6005.
    return [&runs, index = poster * piecesEach + piece] { runs[index].fetch_add(1); };
  }).join();
  ASSERT_TRUE(waitUntil([&] {
    // Waiting for "at least once" lets a piece that ran twice get through to the exact check
    // below, after the drain.
    return std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& count) { return count.load() > 0; });
  }));
  testing_support::drainGeneralExecutor();
  for (std::size_t index = 0; index < runs.size(); ++index) ASSERT_EQ(runs[index].load(), 1) << "piece " << index;
}

TEST(GeneralExecutorTest, WorkTooLargeToStoreInAJobRunsAsWell) {
  std::array<int, 256> payload{};
  std::iota(payload.begin(), payload.end(), 1);
  std::atomic<long> sum{0};
  // The sum is stored in one step when complete, so the waiting thread sees either 0, meaning not
  // yet run, or the final 32896.
  boost::asio::post(generalExecutor(), [payload, &sum] { sum = std::accumulate(payload.begin(), payload.end(), 0L); });
  ASSERT_TRUE(waitUntil([&] { return sum.load() != 0; }));
  EXPECT_EQ(sum.load(), 256L * 257 / 2);
}

// dispatch may run work at once, but only on one of the pool's own threads; post never does.
// Another pool thread may take posted work before post returns; only running it on the posting
// thread, inside the call, would be inline.
struct PostedWork {
  // Taken when the object is made, so the thread that posts must also be the one that creates it.
  std::thread::id poster = std::this_thread::get_id();
  std::atomic<bool> inPost{true};
  std::atomic<bool> ranInline{false};
  std::atomic<bool> done{false};
};

TEST(GeneralExecutorTest, DispatchRunsInlineOnlyOnItsOwnThreadsAndPostNever) {
  std::atomic<bool> dispatchedInline{false};
  std::atomic<bool> postedInline{true};
  std::atomic<bool> checked{false};
  std::shared_ptr<PostedWork> postedState;
  boost::asio::post(generalExecutor(), [&] {
    bool ran = false;
    // The flag is read right after the call, so it is true only if the work ran inside it.
    boost::asio::dispatch(generalExecutor(), [&] { ran = true; });
    dispatchedInline = ran;
    // The posted piece may run after this one has returned, so both share ownership of the state.
    auto posted = std::make_shared<PostedWork>();
    boost::asio::post(generalExecutor(), [posted] {
      // Neither condition is enough alone: another thread may run the piece during the call, and
      // this thread may run it later.
      posted->ranInline = posted->inPost && std::this_thread::get_id() == posted->poster;
      posted->done = true;
    });
    posted->inPost = false;
    // The plain pointer is written before the atomic flag is set, so the test thread may read it
    // once it sees the flag.
    postedState = posted;
    checked = true;
  });
  ASSERT_TRUE(waitUntil([&] { return checked.load(); }));
  ASSERT_TRUE(waitUntil([&] { return postedState->done.load(); }));
  postedInline = postedState->ranInline.load();
  EXPECT_TRUE(dispatchedInline);
  EXPECT_FALSE(postedInline);

  std::atomic<bool> ranOnPool{false};
  std::atomic<bool> ran{false};
  boost::asio::dispatch(generalExecutor(), [&] {
    ranOnPool = platform::isOnGeneralExecutor();
    ran = true;
  });
  ASSERT_TRUE(waitUntil([&] { return ran.load(); }));
  EXPECT_TRUE(ranOnPool) << "dispatched from a thread of its own, it must still run on the pool";
}

TEST(GeneralExecutorTest, TimersOnItCompleteOnItsThreads) {
  const bool backOnPool = platform::blockingWait([]() -> boost::asio::awaitable<bool> {
    // The timer uses the coroutine's own executor, so the coroutine resumes there after the wait.
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, std::chrono::milliseconds(1));
    co_await timer.async_wait(boost::asio::use_awaitable);
    co_return platform::isOnGeneralExecutor();
  }());
  EXPECT_TRUE(backOnPool);
}

TEST(GeneralExecutorDeathTest, WorkThatThrowsAbortsWithAMessage) {
  // This style runs the test binary again for the child, which then starts its own pool instead of
  // inheriting a fork without the pool's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The sleep gives a pool thread time to reach the throw. If nothing aborts, the statement ends
  // normally and the test fails.
  EXPECT_DEATH(
      {
        boost::asio::post(generalExecutor(), [] { throw std::runtime_error("nobody listens"); });
        std::this_thread::sleep_for(std::chrono::seconds(30));
      },
      "work on the general-purpose executor threw");
}

}  // namespace
