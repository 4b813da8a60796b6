#pragma once

#include <bit>
#include <cstddef>

namespace platform {

// Storage for view nodes and what they hold (long texts, long child lists), reused across
// renders: a block given back on a thread waits in that thread's short list of free blocks of
// its size for the next one taken there, so a render in steady state takes nothing from the
// heap. Blocks come in sizes of powers of two, `smallest` to `largest` bytes; a larger one is
// the heap's own. A thread keeps at most `keptBytes` of each size; its lists go back to the
// heap when it ends. A block may be given back on another thread than the one that took it.
namespace node_blocks {

inline constexpr std::size_t smallest = 16;
inline constexpr std::size_t largest = 16384;
inline constexpr std::size_t keptBytes = std::size_t{4} << 20;

/// The size of the block that `take(size)` gives: all of it may be used.
[[nodiscard]] constexpr std::size_t blockSize(std::size_t size) noexcept {
  if (size > largest) return size;
  return size <= smallest ? smallest : std::bit_ceil(size);
}

[[nodiscard]] void* take(std::size_t size);
/// `size` is what was asked of `take` (or anything with the same `blockSize`).
void give(void* block, std::size_t size) noexcept;

}  // namespace node_blocks

/// The allocator that view nodes and their texts and lists are made with.
template <class T>
struct NodeAllocator {
  using value_type = T;

  NodeAllocator() noexcept = default;
  template <class U>
  NodeAllocator(const NodeAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do

  [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(node_blocks::take(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { node_blocks::give(block, count * sizeof(T)); }

  template <class U>
  friend bool operator==(const NodeAllocator&, const NodeAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace platform
