#include "platform/view/node_blocks.hpp"

#include <new>

namespace platform::node_blocks {
namespace {

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so that a node given back after the thread's cleanup has run (a view
// in a static destroyed at exit) still finds it, closed, and goes to the heap.
struct FreeList {
  FreeBlock* first = nullptr;
  std::size_t count = 0;
  std::size_t blockSize = 0;
  bool closed = false;
};

constexpr std::size_t maxFreeBlocks = 4096;

thread_local FreeList freeList;

// Hands the thread's free blocks back to the heap when the thread ends.
struct Cleanup {
  Cleanup() = default;
  Cleanup(const Cleanup&) = delete;
  Cleanup& operator=(const Cleanup&) = delete;
  ~Cleanup() {
    freeList.closed = true;
    while (FreeBlock* block = freeList.first) {
      freeList.first = block->next;
      ::operator delete(block);
    }
    freeList.count = 0;
  }
};

void ensureCleanup() {
  thread_local Cleanup cleanup;
  static_cast<void>(cleanup);
}

}  // namespace

void* take(std::size_t size) {
  FreeList& list = freeList;
  if (size == list.blockSize && list.first != nullptr) {
    FreeBlock* block = list.first;
    list.first = block->next;
    --list.count;
    return block;
  }
  if (list.blockSize == 0 && !list.closed && size >= sizeof(FreeBlock)) {
    ensureCleanup();
    list.blockSize = size;
  }
  return ::operator new(size);
}

void give(void* block, std::size_t size) noexcept {
  FreeList& list = freeList;
  if (size != list.blockSize || list.closed || list.count >= maxFreeBlocks) {
    ::operator delete(block);
    return;
  }
  list.first = ::new (block) FreeBlock{list.first};
  ++list.count;
}

}  // namespace platform::node_blocks
