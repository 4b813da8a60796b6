#pragma once

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <atomic>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <exception>
#include <optional>
#include <source_location>
#include <thread>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {

/// The value an operation gives: `T` for an `boost::asio::awaitable<T>`, or for a function returning one.
template <class Operation>
struct AwaitedValue : AwaitedValue<std::invoke_result_t<Operation&>> {};
template <class T, class Executor>
struct AwaitedValue<boost::asio::awaitable<T, Executor>> {
  using type = T;
};

}  // namespace detail

/// The serial executor bound to the main thread: work posted to it from any thread runs one
/// piece at a time on the thread that drives its loop.
///
/// A process has one main actor, as it has one main thread: `shared()`. Objects that belong to
/// the main actor (the recording command center, say) rely on that. The host's main thread
/// drives it with `run()`; a test drives it the same way from its own thread. Only one thread
/// drives it at a time, and code running on it can tell with `isCurrent()`.
class MainActor {
 public:
  using Executor = boost::asio::io_context::executor_type;
  /// Keeps `run()` going while there is no work, until it is reset or the actor is stopped.
  using KeepAlive = boost::asio::executor_work_guard<Executor>;

  /// The process's main actor. It is created on first use and never destroyed, so work still
  /// in flight while the process exits never finds it gone.
  [[nodiscard]] static MainActor& shared() noexcept;

  MainActor(const MainActor&) = delete;
  MainActor& operator=(const MainActor&) = delete;

  [[nodiscard]] Executor executor() const noexcept { return context_.get_executor(); }

  /// Whether the calling code runs on the main actor (inside its loop, on the driving thread).
  // Out of line on purpose: a coroutine that has moved threads must look its thread up afresh.
  [[nodiscard]] bool isCurrent() const noexcept;

  /// In debug builds, aborts with a message naming the caller unless it runs on the main actor.
  /// Main-actor-only code calls this first, so a call from the wrong thread fails at once.
  void assertIsCurrent(std::source_location caller = std::source_location::current()) const noexcept;

  /// Runs work until none is left or `stop()` is called; the number of pieces run. Between
  /// pieces the driving thread stays awake for a moment (`idleSpinWindow`) before it sleeps, so
  /// work that comes straight back (a hop's return) runs at once.
  std::size_t run();
  /// Like `run()`, but returns after `duration` at the latest.
  std::size_t runFor(std::chrono::steady_clock::duration duration);
  /// Runs the work that is ready now, without waiting.
  std::size_t poll();
  /// Makes the current `run` return soon; a later `run` starts afresh. Callable from any thread.
  void stop() noexcept { context_.stop(); }

  /// A guard that keeps `run()` from returning for want of work, as a host's main loop needs.
  [[nodiscard]] KeepAlive keepAlive() const noexcept { return boost::asio::make_work_guard(context_); }

  /// Starts `operation` (an awaitable, or a function returning one) on the main actor and runs
  /// the loop on this thread until it completes; its value, or its exception rethrown. Other
  /// work posted meanwhile runs too; what is still pending afterwards waits for the next run.
  template <class Operation>
  typename detail::AwaitedValue<Operation>::type runUntilDone(Operation operation);

 private:
  MainActor();

  /// Claims the main actor for the calling thread while it drives the loop.
  class Driving {
   public:
    explicit Driving(MainActor& actor, std::source_location caller);
    ~Driving();
    Driving(const Driving&) = delete;
    Driving& operator=(const Driving&) = delete;

   private:
    MainActor& actor_;
    bool outermost_;
  };

  /// Runs one piece of work, waiting for one until `deadline`: 1, or 0 when the deadline has
  /// passed, the actor was stopped or no work is left.
  std::size_t runOne(std::chrono::steady_clock::time_point deadline);

  mutable boost::asio::io_context context_;
  std::atomic<std::thread::id> driver_{};
};

template <class Operation>
typename detail::AwaitedValue<Operation>::type MainActor::runUntilDone(Operation operation) {
  using T = typename detail::AwaitedValue<Operation>::type;
  Driving driving(*this, std::source_location::current());

  std::exception_ptr failure;
  bool done = false;
  // `T` rather than `std::optional<T>` so that move-only values work; co_spawn needs T() anyway.
  std::conditional_t<std::is_void_v<T>, bool, T> value{};
  if constexpr (std::is_void_v<T>) {
    boost::asio::co_spawn(context_, std::move(operation), [&](std::exception_ptr e) {
      failure = std::move(e);
      done = true;
    });
  } else {
    boost::asio::co_spawn(context_, std::move(operation), [&](std::exception_ptr e, T result) {
      failure = std::move(e);
      value = std::move(result);
      done = true;
    });
  }
  // The completion is delivered on this loop, so `done` is only touched on this thread.
  while (!done) {  // NOLINT(bugprone-infinite-loop): runOne runs the completion that sets it
    if (runOne(std::chrono::steady_clock::time_point::max()) == 0) context_.restart();  // stopped: keep going
  }
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<T>) return value;
}

}  // namespace platform
