#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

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

namespace detail {

struct FreeBlock {
  FreeBlock* next;
};

inline constexpr std::size_t sizeCount = std::bit_width(largest) - std::bit_width(smallest) + 1;

[[nodiscard]] constexpr std::size_t sizeIndex(std::size_t size) noexcept {
  return size <= smallest ? 0 : std::bit_width(size - 1) - std::bit_width(smallest - 1);
}

// Trivially destructible, so that a block given back after the thread's cleanup has run (a view
// in a static destroyed at exit) still finds it, closed, and goes to the heap.
struct FreeLists {
  std::array<FreeBlock*, sizeCount> first{};
  std::array<std::uint32_t, sizeCount> room{};  // blocks each list may still take
  bool open = false;
  bool closed = false;
};

inline thread_local constinit FreeLists freeLists;

// The slow ways: the heap, and opening the thread's lists on first use.
[[nodiscard]] void* takeFromHeap(std::size_t size);
void giveSlowly(void* block, std::size_t size) noexcept;

}  // namespace detail

[[nodiscard]] inline void* take(std::size_t size) {
  if (size <= largest) {
    const std::size_t index = detail::sizeIndex(size);
    detail::FreeLists& lists = detail::freeLists;
    if (detail::FreeBlock* block = lists.first[index]) {
      lists.first[index] = block->next;
      ++lists.room[index];
      return block;
    }
  }
  return detail::takeFromHeap(size);
}

/// The size class of the block that `take(size)` gives, for a holder that keeps it to give the
/// block back by (`giveOfClass`): the index of its free list, or `heapClass` for the heap's own.
inline constexpr std::uint8_t heapClass = detail::sizeCount;
[[nodiscard]] constexpr std::uint8_t sizeClass(std::size_t size) noexcept {
  return size > largest ? heapClass : static_cast<std::uint8_t>(detail::sizeIndex(size));
}

/// Gives back a block of the class `sizeClass(size)` for the `size` it was taken with.
inline void giveOfClass(void* block, std::uint8_t blockClass) noexcept {
  if (blockClass != heapClass) {
    detail::FreeLists& lists = detail::freeLists;
    if (lists.room[blockClass] != 0) {  // no room before the lists are open, nor once closed
      lists.first[blockClass] = ::new (block) detail::FreeBlock{lists.first[blockClass]};
      --lists.room[blockClass];
      return;
    }
    detail::giveSlowly(block, smallest << blockClass);
    return;
  }
  detail::giveSlowly(block, largest + 1);
}

/// `size` is what was asked of `take` (or anything with the same `blockSize`).
inline void give(void* block, std::size_t size) noexcept { giveOfClass(block, sizeClass(size)); }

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
