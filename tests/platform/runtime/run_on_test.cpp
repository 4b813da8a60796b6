#include "platform/runtime/run_on.hpp"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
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
using testing_support::eventually;

TEST(RunOnTest, RunsTheOperationThereAndResumesTheAwaiterOnItsOwnExecutor) {
  MainActor& main = MainActor::shared();
  struct Where {
    bool inside = false;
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
    const int value = co_await platform::onMainActor([&] {
      functionOnMain = main.isCurrent();
      return 5;
    });
    co_await platform::onMainActor([&]() -> boost::asio::awaitable<void> {
      operationOnMain = main.isCurrent();
      co_return;
    }());
    backOnPool = platform::isOnGeneralExecutor() && value == 5;
    done = true;
  });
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

TEST(GeneralExecutorTest, RunsAsManyPiecesAtOnceAsItHasThreads) {
  const std::size_t threads = platform::generalExecutorThreadCount();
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
        std::lock_guard lock(idsMutex);
        ids.insert(std::this_thread::get_id());
      }
      allStarted.arrive_and_wait();
      allDone.count_down();
    });
  }
  allDone.wait();
  EXPECT_EQ(ids.size(), threads);
}

TEST(RuntimeHelpersDeathTest, MisuseFailsLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(MainActor::shared().runUntilDone([]() -> boost::asio::awaitable<void> {
    platform::blockingWait(platform::onMainActor([] {}));
    co_return;
  }),
               "blockingWait on the main actor would wait on itself");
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
