#pragma once

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/execution/outstanding_work.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/runtime/main_actor.hpp"

namespace platform {

/// Whether `T` is an asynchronous operation of the runtime.
template <class T>
inline constexpr bool isAwaitable = false;
template <class T, class Executor>
inline constexpr bool isAwaitable<boost::asio::awaitable<T, Executor>> = true;

namespace detail {

/// The completion of an operation that the awaiting coroutine's cancellation doesn't reach:
/// bound to a slot that is connected to nothing.
inline auto uncancellable() {
  return boost::asio::bind_cancellation_slot(boost::asio::cancellation_slot(), boost::asio::use_awaitable);
}

/// The completion signature that hands over a `Result`.
template <class Result>
struct CompletionOf {
  using type = void(Result);
};
template <>
struct CompletionOf<void> {
  using type = void();
};

/// Calls a function on an executor, then completes on the awaiting coroutine's own executor
/// with the function's result. Awaited directly, it needs no coroutine frame of its own: a hop
/// there and back is two pieces of queued work.
template <class Executor, class Function>
class CallOn {
 public:
  using Result = std::invoke_result_t<Function&>;
  using Signature = typename CompletionOf<Result>::type;

  CallOn(Executor executor, Function function) : executor_(std::move(executor)), function_(std::move(function)) {}

  template <boost::asio::completion_token_for<Signature> CompletionToken>
  auto operator()(CompletionToken&& token) && {
    return boost::asio::async_initiate<CompletionToken, Signature>(Initiation{std::move(executor_)}, token,
                                                                   std::move(function_));
  }

 private:
  struct Initiation {
    Executor executor;

    template <class Handler>
    void operator()(Handler&& handler, Function function) const {
      // Keeps the awaiting coroutine's executor from running out of work while we are away.
      auto home = boost::asio::prefer(boost::asio::get_associated_executor(handler),
                                      boost::asio::execution::outstanding_work.tracked);
      boost::asio::dispatch(executor, [handler = std::forward<Handler>(handler), function = std::move(function),
                                       home = std::move(home)]() mutable {
        if constexpr (std::is_void_v<Result>) {
          function();
          boost::asio::dispatch(home, [handler = std::move(handler)]() mutable { std::move(handler)(); });
        } else {
          boost::asio::dispatch(home, [handler = std::move(handler), result = function()]() mutable {
            std::move(handler)(std::move(result));
          });
        }
      });
    }
  };

  Executor executor_;
  Function function_;
};

}  // namespace detail

/// Runs `operation` on `executor` and, when it completes, resumes the awaiting coroutine on the
/// executor it runs on. This is how a coroutine hops: a coroutine belongs to the executor it was
/// started on, so work meant for another executor is started there as an operation of its own.
/// Once started, the operation runs to its end whatever becomes of the awaiting coroutine: a
/// cancellation of the awaiter doesn't reach it.
template <class Executor, class T>
boost::asio::awaitable<T> runOn(Executor executor, boost::asio::awaitable<T> operation) {
  // Not a coroutine itself: co_spawn already gives an operation that starts when awaited.
  return boost::asio::co_spawn(std::move(executor), std::move(operation), detail::uncancellable());
}

/// Like `runOn` for a function that makes the operation, kept alive (with what it captures)
/// until the operation completes: the safe way to run a capturing coroutine lambda.
template <class Executor, std::invocable Function>
requires isAwaitable<std::invoke_result_t<Function&>> std::invoke_result_t<Function&> runOn(Executor executor,
                                                                                            Function function) {
  return boost::asio::co_spawn(std::move(executor), std::move(function), detail::uncancellable());
}

/// Calls `function` on `executor` and gives back its result where the awaiting coroutine was:
/// a synchronous step that must happen there. Cheap: no coroutine of its own, only the hop
/// there and the hop back, and nothing the awaiter's cancellation can cut short.
template <class Executor, std::invocable Function>
requires(!isAwaitable<std::invoke_result_t<Function&>>) detail::CallOn<Executor, Function> callOn(Executor executor,
                                                                                                  Function function) {
  return detail::CallOn<Executor, Function>(std::move(executor), std::move(function));
}

/// Runs `operation` on the main actor and resumes the awaiting coroutine where it was.
template <class T>
boost::asio::awaitable<T> onMainActor(boost::asio::awaitable<T> operation) {
  return runOn(MainActor::shared().executor(), std::move(operation));
}

/// Calls `function` on the main actor and gives back its result where the awaiting coroutine
/// was: a synchronous step that must happen on the main actor, such as reading its state.
template <std::invocable Function>
requires(!isAwaitable<std::invoke_result_t<Function&>>) auto onMainActor(Function function) {
  return callOn(MainActor::shared().executor(), std::move(function));
}

}  // namespace platform
