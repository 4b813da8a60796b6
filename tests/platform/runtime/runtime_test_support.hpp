#pragma once

// Test helpers for code on the runtime: a gate that asynchronous work can wait at without
// holding a thread, a wait for a condition that leaves the waiting executor free, the means to
// drive the main actor by hand from the test's own thread, and a caller that can be cancelled
// between its steps.

#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <latch>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"

namespace testing_support {

/// A gate, closed at first: `wait()` completes once `open()` has been called, from any thread.
/// Waiting suspends the coroutine; no thread is held.
class AsyncGate {
 public:
  AsyncGate() : state_(std::make_shared<State>()) {}

  /// Completes once the gate is open, on the awaiting coroutine's own executor.
  [[nodiscard]] boost::asio::awaitable<void> wait() const {
    return platform::runOn(state_->strand, waitOnStrand(state_));
  }

  void open() const {
    boost::asio::post(state_->strand, [state = state_] {
      state->isOpen = true;
      state->timer.cancel();
    });
  }

 private:
  struct State {
    boost::asio::strand<platform::GeneralExecutor> strand = boost::asio::make_strand(platform::generalExecutor());
    // Never expires by itself: opening the gate cancels the wait.
    boost::asio::steady_timer timer{strand, boost::asio::steady_timer::time_point::max()};
    bool isOpen = false;
  };

  static boost::asio::awaitable<void> waitOnStrand(std::shared_ptr<State> state) {
    while (!state->isOpen) {
      boost::system::error_code cancelled;
      co_await state->timer.async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, cancelled));
    }
  }

  std::shared_ptr<State> state_;
};

/// Waits, on the awaiting coroutine's executor and without blocking it, until `condition`
/// holds; false if it still doesn't after `limit`.
template <class Condition>
boost::asio::awaitable<bool> eventually(Condition condition,
                                        std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) co_return false;
    timer.expires_after(std::chrono::microseconds(200));
    co_await timer.async_wait(boost::asio::use_awaitable);
  }
  co_return true;
}

/// Waits on this thread, without driving the main actor, until `condition` holds; false if it
/// still doesn't after `limit`. For events on the general-purpose executor while the main
/// actor's work stays queued.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

/// Drives the main actor from this thread, running its work as it becomes ready, until
/// `condition` holds; false if it still doesn't after `limit`.
template <class Condition>
bool driveMainActorUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  platform::MainActor& main = platform::MainActor::shared();
  return waitUntil(
      [&] {
        main.poll();
        return condition();
      },
      limit);
}

/// Returns once every thread of the general-purpose executor has finished the work it had
/// taken and everything queued before this call: each thread takes one piece of a barrier only
/// after its earlier work, and the queue hands work out in order.
inline void drainGeneralExecutor() {
  const auto threads = static_cast<std::ptrdiff_t>(platform::generalExecutorThreadCount());
  auto barrier = std::make_shared<std::latch>(threads + 1);
  for (std::ptrdiff_t i = 0; i < threads; ++i) {
    boost::asio::post(platform::generalExecutor(), [barrier] { barrier->arrive_and_wait(); });
  }
  barrier->arrive_and_wait();
}

/// Runs what the main actor has ready and lets the general-purpose executor finish what it has,
/// back and forth, so that whatever a step set off without waiting on anything has happened:
/// the way to check that something has *not* happened yet, without a timer.
inline void settle() {
  platform::MainActor& main = platform::MainActor::shared();
  for (int round = 0; round < 3; ++round) {
    while (main.poll() > 0) {
    }
    drainGeneralExecutor();
  }
  while (main.poll() > 0) {
  }
}

/// A caller that awaits one operation on a strand of the general-purpose executor, as a host's
/// task would, and that can be cancelled (as a task is when its parent gives up on it) at any
/// moment between its steps. Every field is written on the strand; read them once `done`.
class CancellableCaller {
 public:
  /// What the caller awaits; true when it gave what it should.
  using Operation = std::function<boost::asio::awaitable<bool>()>;

  struct State {
    boost::asio::strand<platform::GeneralExecutor> strand = boost::asio::make_strand(platform::generalExecutor());
    boost::asio::cancellation_signal signal;
    /// Set just before the caller awaits the operation; `cancel()` after it lands once the
    /// caller has suspended in it.
    std::atomic<bool> awaiting{false};
    std::atomic<bool> done{false};
    bool gaveTheResult = false;
    /// Whether the caller, once resumed, found itself cancelled: the cancellation did reach it.
    bool sawCancellation = false;
    std::exception_ptr failure;
  };

  explicit CancellableCaller(Operation operation) : state_(std::make_shared<State>()) {
    boost::asio::co_spawn(
        state_->strand,
        [state = state_, operation = std::move(operation)]() -> boost::asio::awaitable<void> {
          state->awaiting = true;
          state->gaveTheResult = co_await operation();
          const boost::asio::cancellation_state cancellation = co_await boost::asio::this_coro::cancellation_state;
          state->sawCancellation = cancellation.cancelled() != boost::asio::cancellation_type::none;
        },
        boost::asio::bind_cancellation_slot(state_->signal.slot(), [state = state_](std::exception_ptr failure) {
          state->failure = std::move(failure);
          state->done = true;
        }));
  }

  /// Cancels the caller, on its strand, and returns once that has happened; false if it didn't
  /// within the test's patience.
  [[nodiscard]] bool cancel() const {
    auto emitted = std::make_shared<std::atomic<bool>>(false);
    boost::asio::post(state_->strand, [state = state_, emitted] {
      state->signal.emit(boost::asio::cancellation_type::all);
      *emitted = true;
    });
    return waitUntil([&] { return emitted->load(); });
  }

  [[nodiscard]] const State& state() const { return *state_; }

 private:
  std::shared_ptr<State> state_;
};

/// Threads that post work all at once: `posters` threads, released together, each posting
/// `piecesEach` pieces to `executor`, the piece made by `makePiece(poster, piece)`. Joined when
/// `join()` is called or the posters go out of scope.
class ConcurrentPosters {
 public:
  template <class Executor, class MakePiece>
  ConcurrentPosters(Executor executor, int posters, int piecesEach, MakePiece makePiece) : start_(posters) {
    threads_.reserve(static_cast<std::size_t>(posters));
    for (int poster = 0; poster < posters; ++poster) {
      threads_.emplace_back([this, executor, piecesEach, makePiece, poster] {
        start_.arrive_and_wait();
        for (int piece = 0; piece < piecesEach; ++piece) boost::asio::post(executor, makePiece(poster, piece));
      });
    }
  }
  ~ConcurrentPosters() { join(); }
  ConcurrentPosters(const ConcurrentPosters&) = delete;
  ConcurrentPosters& operator=(const ConcurrentPosters&) = delete;

  void join() {
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  std::latch start_;
  std::vector<std::thread> threads_;
};

}  // namespace testing_support
