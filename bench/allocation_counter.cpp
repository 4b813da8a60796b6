#include "bench/allocation_counter.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Each thread counts its own allocations, so that threads allocating at once (a preview drawing
// pages on every core) don't all wait on one shared counter; a reader adds them up.
struct ThreadCount {
  std::atomic<std::uint64_t> allocations{0};
  ThreadCount* next = nullptr;
  ThreadCount* previous = nullptr;
  ThreadCount();
  ~ThreadCount();
  ThreadCount(const ThreadCount&) = delete;
  ThreadCount& operator=(const ThreadCount&) = delete;
};

// Set while a thread registers itself: the registry's own allocation is not counted, or the
// first count would recurse into the registration it is part of. Set for good once the thread's
// count is gone, for what its last destructors allocate.
thread_local bool registering = false;

struct Registry {
  std::mutex guard;
  ThreadCount* first = nullptr;
  std::uint64_t ofEndedThreads = 0;
};

// Never destroyed: threads may still allocate while the process exits.
Registry& registry() {
  static Registry* const shared = new Registry;
  return *shared;
}

ThreadCount::ThreadCount() {
  Registry& all = registry();
  const std::scoped_lock lock(all.guard);
  next = all.first;
  if (next != nullptr) next->previous = this;
  all.first = this;
}

ThreadCount::~ThreadCount() {
  registering = true;
  Registry& all = registry();
  const std::scoped_lock lock(all.guard);
  all.ofEndedThreads += allocations.load(std::memory_order_relaxed);
  if (previous != nullptr) previous->next = next;
  if (next != nullptr) next->previous = previous;
  if (all.first == this) all.first = next;
}

void count() noexcept {
  if (registering) return;
  registering = true;
  thread_local ThreadCount mine;
  registering = false;
  mine.allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void* operator new(std::size_t size) {
  count();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  count();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

std::uint64_t allocationCount() noexcept {
  Registry& all = registry();
  const std::scoped_lock lock(all.guard);
  std::uint64_t total = all.ofEndedThreads;
  for (const ThreadCount* thread = all.first; thread != nullptr; thread = thread->next) {
    total += thread->allocations.load(std::memory_order_relaxed);
  }
  return total;
}

AllocationCounter::AllocationCounter(benchmark::State& state) noexcept : state_(state), start_(allocationCount()) {}

AllocationCounter::~AllocationCounter() {
  const auto made = static_cast<double>(allocationCount() - start_);
  state_.counters["allocs/op"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
