#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/runtime/fail_fast.hpp"
#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/idle_spin.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"

namespace platform {

namespace detail {

/// Where a blocking wait's operation leaves its outcome. Shared with the completion, which may
/// still be signalling when the waiter has already seen `done` and moved on.
template <class T>
struct BlockingOutcome {
  std::exception_ptr failure;
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  std::atomic<bool> done{false};
};

}  // namespace detail

/// Runs `operation` on the general-purpose executor and blocks the calling thread until it
/// completes: its value, or its exception rethrown. For threads of the host's own (a protocol
/// loop, a test), while another thread drives the main actor. Never from the main actor or the
/// general-purpose executor, which would wait on themselves: that fails at once. Meanwhile the
/// waiting thread lends itself to the general-purpose executor (`GeneralPool::Lending`), so
/// the operation's steps there run on it, already awake, and sleeps only after a moment with
/// nothing to run.
template <class T>
T blockingWait(boost::asio::awaitable<T> operation) {
  if (MainActor::shared().isCurrent()) failFast("blockingWait on the main actor would wait on itself");
  if (isOnGeneralExecutor()) {
    failFast("blockingWait on the general-purpose executor would hold up the work it waits for");
  }
  auto outcome = std::make_shared<detail::BlockingOutcome<T>>();
  auto finish = [outcome](const std::exception_ptr& failure, auto&&... value) {
    outcome->failure = failure;
    if constexpr (sizeof...(value) > 0) outcome->value.emplace(std::forward<decltype(value)>(value)...);
    outcome->done.store(true);
    outcome->done.notify_one();
  };
  bool done = false;
  {
    GeneralPool::Lending lending(generalPool());
    boost::asio::co_spawn(generalExecutor(), std::move(operation), std::move(finish));
    done = lending.runUntil(outcome->done);
  }
  if (!done) outcome->done.wait(false);
  if (outcome->failure) std::rethrow_exception(outcome->failure);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

/// Like the above for a call on an executor (`callOn`, `onMainActor` with a function).
template <class Executor, class Function>
auto blockingWait(detail::CallOn<Executor, Function> call) {
  using Result = typename detail::CallOn<Executor, Function>::Result;
  return blockingWait([](detail::CallOn<Executor, Function> step) -> boost::asio::awaitable<Result> {
    // Two statements: g++ 12 may destroy a temporary twice in a co_return of a co_await.
    if constexpr (std::is_void_v<Result>) {
      co_await std::move(step);
    } else {
      Result result = co_await std::move(step);
      co_return result;
    }
  }(std::move(call)));
}

}  // namespace platform
