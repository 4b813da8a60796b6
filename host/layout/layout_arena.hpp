#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace brindlex::host {

/// The memory one layout works in (its resolved tree, the answers it keeps, its stacks' plans):
/// blocks handed out in turn from a buffer, then from heap chunks each twice the last, and all
/// given back at once when the arena ends; giving one back alone does nothing. Unlike a
/// std::pmr resource it is asked nothing through a virtual call, and a list in it has nothing to
/// give back when it goes, which a layout's many short lists would otherwise each pay for.
class LayoutArena {
 public:
  /// Blocks from `initial` first, which must outlive the arena.
  explicit LayoutArena(std::span<std::byte> initial) noexcept : next_(initial.data()), room_(initial.size()) {}
  LayoutArena(const LayoutArena&) = delete;
  LayoutArena& operator=(const LayoutArena&) = delete;
  ~LayoutArena();

  [[nodiscard]] void* allocate(std::size_t bytes, std::size_t alignment) {
    void* at = next_;
    if (std::align(alignment, bytes, at, room_) == nullptr) return allocateInNewChunk(bytes, alignment);
    next_ = static_cast<std::byte*>(at) + bytes;
    room_ -= bytes;
    return at;
  }

 private:
  [[nodiscard]] void* allocateInNewChunk(std::size_t bytes, std::size_t alignment);

  struct Chunk {
    Chunk* previous;
  };
  void* next_;
  std::size_t room_;
  Chunk* chunks_ = nullptr;
  std::size_t nextChunkSize_ = 16 * 1024;
};

/// The allocator of a list in a `LayoutArena`. Made without one, it holds an empty list only.
template <class T>
struct ArenaAllocator {
  using value_type = T;
  // A list moved or swapped takes its arena along: every list of a layout shares the one.
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  ArenaAllocator() noexcept = default;
  ArenaAllocator(LayoutArena* owner) noexcept : arena(owner) {}  // NOLINT: made from the arena, as a pmr list is
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.arena) {}  // NOLINT: rebinding

  [[nodiscard]] T* allocate(std::size_t count) {
    // A list of pointers takes a pointer's size an element, as it should.
    return static_cast<T*>(arena->allocate(count * sizeof(T), alignof(T)));  // NOLINT(bugprone-sizeof-expression)
  }
  void deallocate(T*, std::size_t) noexcept {}

  template <class U>
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator<U>& b) noexcept {
    return a.arena == b.arena;
  }

  LayoutArena* arena = nullptr;
};

/// A list in a layout's arena.
template <class T>
using ArenaVector = std::vector<T, ArenaAllocator<T>>;

}  // namespace brindlex::host
