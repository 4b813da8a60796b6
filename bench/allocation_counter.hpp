#pragma once

#include <cstdint>

namespace benchmark {
class State;
}

namespace bench {

/// Heap allocations made by this process so far (operator new counted globally in benchmarks).
[[nodiscard]] std::uint64_t allocationCount() noexcept;

/// Measures allocations over a benchmark loop and reports them as the "allocs/op" counter.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state) noexcept;
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

}  // namespace bench
