#include "host/layout/layout_arena.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace brindlex::host {
namespace {

struct Block {
  std::byte* at;
  std::size_t bytes;
  std::byte mark;
};

// Blocks of every alignment a layout asks for, through the buffer's end into heap chunks and past
// a chunk's size: each aligned, and none overlapping another (each keeps the bytes written into it).
TEST(LayoutArena, HandsOutAlignedBlocksThatNeverOverlapFromTheBufferOnIntoTheHeap) {
  std::array<std::byte, 200> buffer{};
  LayoutArena arena(buffer);
  struct Ask {
    std::size_t bytes;
    std::size_t alignment;
  };
  const Ask asks[] = {{1, 1}, {24, 8},     {3, 1}, {16, 16}, {100, 8},  {7, 1},   {64, 64},
                      {0, 8}, {40000, 16}, {8, 8}, {1, 1},   {5000, 8}, {33, 16}, {20000, 8}};
  std::vector<Block> blocks;
  std::byte mark{1};
  for (int round = 0; round < 3; ++round) {
    for (const Ask& ask : asks) {
      auto* at = static_cast<std::byte*>(arena.allocate(ask.bytes, ask.alignment));
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % ask.alignment, 0u) << ask.bytes << " at " << ask.alignment;
      std::memset(at, static_cast<int>(mark), ask.bytes);
      blocks.push_back({at, ask.bytes, mark});
      mark = static_cast<std::byte>(static_cast<unsigned>(mark) % 250 + 1);
    }
  }
  for (const Block& block : blocks) {
    for (std::size_t i = 0; i < block.bytes; ++i) ASSERT_EQ(block.at[i], block.mark) << "a block was written over";
  }
}

// A list in the arena grows, moves and is copied as any list does, its arena taken along.
TEST(LayoutArena, ListsInItGrowMoveAndCopyAsListsDo) {
  std::array<std::byte, 64> buffer{};
  LayoutArena arena(buffer);
  ArenaVector<int> grown(&arena);
  for (int i = 0; i < 1000; ++i) grown.push_back(i);
  ArenaVector<int> moved = std::move(grown);
  ArenaVector<int> copied = moved;
  copied.push_back(1000);
  ASSERT_EQ(moved.size(), 1000u);
  ASSERT_EQ(copied.size(), 1001u);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(moved[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(copied[static_cast<std::size_t>(i)], i);
  }
  EXPECT_EQ(copied.get_allocator(), moved.get_allocator());
}

}  // namespace
}  // namespace brindlex::host
