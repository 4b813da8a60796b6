#include "platform/view/node_blocks.hpp"

#include <new>

namespace platform::node_blocks::detail {
namespace {

static_assert(sizeIndex(smallest) == 0 && sizeIndex(smallest + 1) == 1 && sizeIndex(largest) == sizeCount - 1);

// Hands the thread's free blocks back to the heap when the thread ends.
struct Cleanup {
  Cleanup() = default;
  Cleanup(const Cleanup&) = delete;
  Cleanup& operator=(const Cleanup&) = delete;
  ~Cleanup() {
    FreeLists& lists = freeLists;
    lists.closed = true;
    lists.open = false;
    lists.room = {};
    for (std::size_t i = 0; i < sizeCount; ++i) {
      while (FreeBlock* block = lists.first[i]) {
        lists.first[i] = block->next;
        ::operator delete(block);
      }
    }
  }
};

// Blocks are kept on a thread only once its cleanup is due to run.
bool openLists(FreeLists& lists) {
  if (lists.closed) return false;
  thread_local Cleanup cleanup;
  static_cast<void>(cleanup);
  for (std::size_t i = 0; i < sizeCount; ++i) lists.room[i] = static_cast<std::uint32_t>(keptBytes / (smallest << i));
  lists.open = true;
  return true;
}

}  // namespace

void* takeFromHeap(std::size_t size) { return ::operator new(blockSize(size)); }

void giveSlowly(void* block, std::size_t size) noexcept {
  FreeLists& lists = freeLists;
  if (size <= largest && !lists.open && openLists(lists)) {
    give(block, size);
    return;
  }
  ::operator delete(block);
}

}  // namespace platform::node_blocks::detail
