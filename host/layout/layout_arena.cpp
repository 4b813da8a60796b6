/*
 * Takes a heap chunk when the arena's current block can't hold a request, and links it to the
 * chunk before so the destructor can free them all.
 */
#include "host/layout/layout_arena.hpp"

#include <algorithm>
#include <new>

namespace brindlex::host {

LayoutArena::~LayoutArena() {
  while (chunks_ != nullptr) {
    Chunk* chunk = chunks_;
    // The link lives inside the chunk, so it is read before the chunk is freed.
    chunks_ = chunk->previous;
    ::operator delete(chunk);
  }
}

void* LayoutArena::allocateInNewChunk(std::size_t bytes, std::size_t alignment) {
  const std::size_t needed = sizeof(Chunk) + bytes + alignment;
  const std::size_t size = std::max(nextChunkSize_, needed);
  // Doubles the size really taken, so one oversized request enlarges later chunks too.
  nextChunkSize_ = size * 2;
  auto* chunk = static_cast<Chunk*>(::operator new(size));
  chunk->previous = chunks_;
  chunks_ = chunk;
  next_ = static_cast<std::byte*>(static_cast<void*>(chunk)) + sizeof(Chunk);
  room_ = size - sizeof(Chunk);
  void* at = next_;
  // Room was taken for the worst alignment, so this always succeeds.
  std::align(alignment, bytes, at, room_);
  next_ = static_cast<std::byte*>(at) + bytes;
  room_ -= bytes;
  return at;
}

}  // namespace brindlex::host
