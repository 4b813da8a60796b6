#include "platform/runtime/main_actor.hpp"

#include <string>

#include "platform/runtime/fail_fast.hpp"
#include "platform/runtime/idle_spin.hpp"

namespace platform {

MainActor& MainActor::shared() noexcept {
  // Never destroyed: threads of the general-purpose executor may still post here during exit.
  // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): out of memory at start-up ends the process
  static MainActor* const actor = new MainActor();
  return *actor;
}

// A concurrency hint of 1 tells the context that a single thread runs it.
MainActor::MainActor() : context_(1) {}

bool MainActor::isCurrent() const noexcept { return context_.get_executor().running_in_this_thread(); }

void MainActor::assertIsCurrent([[maybe_unused]] std::source_location caller) const noexcept {
#ifndef NDEBUG
  if (!isCurrent()) {
    failFast(std::string(caller.function_name()) + " must run on the main actor, but was called from another thread",
             caller);
  }
#endif
}

std::size_t MainActor::runOne(std::chrono::steady_clock::time_point deadline) {
  if (const std::size_t ran = context_.poll_one(); ran > 0 || context_.stopped()) return ran;
  std::size_t ran = 0;
  // Not asking stopped() each round: it takes the lock that threads posting here need, and a
  // poster that finds it taken sleeps in the kernel. A stop ends the watch within its window.
  if (spinWhileIdle([&] { return (ran = context_.poll_one()) > 0; }, deadline)) return ran;
  if (deadline == std::chrono::steady_clock::time_point::max()) return context_.run_one();
  return context_.run_one_until(deadline);
}

std::size_t MainActor::run() {
  Driving driving(*this, std::source_location::current());
  std::size_t count = 0;
  while (runOne(std::chrono::steady_clock::time_point::max()) > 0) ++count;
  return count;
}

std::size_t MainActor::runFor(std::chrono::steady_clock::duration duration) {
  Driving driving(*this, std::source_location::current());
  const auto deadline = std::chrono::steady_clock::now() + duration;
  std::size_t count = 0;
  while (runOne(deadline) > 0) ++count;
  return count;
}

std::size_t MainActor::poll() {
  Driving driving(*this, std::source_location::current());
  return context_.poll();
}

MainActor::Driving::Driving(MainActor& actor, std::source_location caller) : actor_(actor), outermost_(true) {
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id expected{};
  if (!actor_.driver_.compare_exchange_strong(expected, self)) {
    if (expected != self) failFast("the main actor is already driven by another thread", caller);
    outermost_ = false;  // a nested run from work on the main actor itself
  }
  // A run after stop() starts afresh; only the driving thread restarts, so no run is under way.
  if (outermost_ && actor_.context_.stopped()) actor_.context_.restart();
}

MainActor::Driving::~Driving() {
  if (outermost_) actor_.driver_.store(std::thread::id{});
}

}  // namespace platform
