#pragma once

// Test helpers for code on the runtime: a gate that asynchronous work can wait at without
// holding a thread, and a wait for a condition that leaves the waiting executor free.

#include <boost/asio/awaitable.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <chrono>
#include <memory>
#include <system_error>

#include "platform/runtime/general_executor.hpp"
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

}  // namespace testing_support
