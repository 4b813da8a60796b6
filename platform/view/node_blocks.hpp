#pragma once

#include <cstddef>

namespace platform {

// Storage for view nodes, reused across renders: a node given back on a thread waits in that
// thread's short list of free blocks for the next node built there, so a render in steady
// state takes no memory from the heap for its nodes. Only blocks of the one size nodes take
// are kept, at most a few thousand a thread; the list goes back to the heap when the thread ends.
namespace node_blocks {

[[nodiscard]] void* take(std::size_t size);
void give(void* block, std::size_t size) noexcept;

}  // namespace node_blocks

/// The allocator that view nodes (with their reference counts) are made with.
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
