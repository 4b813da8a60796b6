#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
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

/// Runs `operation` on `executor` and, when it completes, resumes the awaiting coroutine on the
/// executor it runs on. This is how a coroutine hops: a coroutine belongs to the executor it was
/// started on, so work meant for another executor is started there as an operation of its own.
template <class Executor, class T>
boost::asio::awaitable<T> runOn(Executor executor, boost::asio::awaitable<T> operation) {
  // Not a coroutine itself: co_spawn already gives an operation that starts when awaited.
  return boost::asio::co_spawn(std::move(executor), std::move(operation), boost::asio::use_awaitable);
}

/// Like `runOn` for a function that makes the operation, kept alive (with what it captures)
/// until the operation completes: the safe way to run a capturing coroutine lambda.
template <class Executor, std::invocable Function>
requires isAwaitable<std::invoke_result_t<Function&>> std::invoke_result_t<Function&> runOn(Executor executor,
                                                                                            Function function) {
  return boost::asio::co_spawn(std::move(executor), std::move(function), boost::asio::use_awaitable);
}

/// Runs `operation` on the main actor and resumes the awaiting coroutine where it was.
template <class T>
boost::asio::awaitable<T> onMainActor(boost::asio::awaitable<T> operation) {
  return runOn(MainActor::shared().executor(), std::move(operation));
}

/// Calls `function` on the main actor and gives back its result where the awaiting coroutine
/// was: a synchronous step that must happen on the main actor, such as reading its state.
template <std::invocable Function>
requires(!isAwaitable<std::invoke_result_t<Function&>>)
    boost::asio::awaitable<std::invoke_result_t<Function&>> onMainActor(Function function) {
  using Result = std::invoke_result_t<Function&>;
  return runOn(MainActor::shared().executor(),
               [function = std::move(function)]() mutable -> boost::asio::awaitable<Result> {
                 if constexpr (std::is_void_v<Result>) {
                   function();
                   co_return;
                 } else {
                   co_return function();
                 }
               });
}

}  // namespace platform
