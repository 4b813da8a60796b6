#include "platform/view/node_blocks.hpp"

#include <array>
#include <cstdint>
#include <new>

namespace platform::node_blocks {
namespace {

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t sizeCount = std::bit_width(largest) - std::bit_width(smallest) + 1;

constexpr std::size_t sizeIndex(std::size_t size) noexcept {
  return size <= smallest ? 0 : std::bit_width(size - 1) - std::bit_width(smallest - 1);
}
static_assert(sizeIndex(smallest) == 0 && sizeIndex(smallest + 1) == 1 && sizeIndex(largest) == sizeCount - 1);

// Trivially destructible, so that a block given back after the thread's cleanup has run (a view
// in a static destroyed at exit) still finds it, closed, and goes to the heap.
struct FreeLists {
  std::array<FreeBlock*, sizeCount> first{};
  std::array<std::uint32_t, sizeCount> count{};
  bool open = false;
  bool closed = false;
};

thread_local FreeLists freeLists;

// Hands the thread's free blocks back to the heap when the thread ends.
struct Cleanup {
  Cleanup() = default;
  Cleanup(const Cleanup&) = delete;
  Cleanup& operator=(const Cleanup&) = delete;
  ~Cleanup() {
    FreeLists& lists = freeLists;
    lists.closed = true;
    for (std::size_t i = 0; i < sizeCount; ++i) {
      while (FreeBlock* block = lists.first[i]) {
        lists.first[i] = block->next;
        ::operator delete(block);
      }
      lists.count[i] = 0;
    }
  }
};

// Whether blocks may be kept on this thread: only once its cleanup is due to run.
[[gnu::noinline]] bool openLists(FreeLists& lists) {
  if (lists.closed) return false;
  thread_local Cleanup cleanup;
  static_cast<void>(cleanup);
  lists.open = true;
  return true;
}

}  // namespace

void* take(std::size_t size) {
  if (size > largest) return ::operator new(size);
  const std::size_t index = sizeIndex(size);
  FreeLists& lists = freeLists;
  if (FreeBlock* block = lists.first[index]) {
    lists.first[index] = block->next;
    --lists.count[index];
    return block;
  }
  return ::operator new(smallest << index);
}

void give(void* block, std::size_t size) noexcept {
  if (size > largest) {
    ::operator delete(block);
    return;
  }
  const std::size_t index = sizeIndex(size);
  FreeLists& lists = freeLists;
  if ((!lists.open && !openLists(lists)) || lists.count[index] >= keptBytes / (smallest << index)) {
    ::operator delete(block);
    return;
  }
  lists.first[index] = ::new (block) FreeBlock{lists.first[index]};
  ++lists.count[index];
}

}  // namespace platform::node_blocks
