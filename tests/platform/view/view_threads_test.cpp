#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "platform/view/views.hpp"

// Trees are values: built on one thread, they may be read, copied, extended and destroyed on
// others, and outlive the thread that built them.
namespace platform {
namespace {

// A tree with long texts, long lists and nodes past their first modifier room, so that every
// kind of block is in it.
View tree(int seed) {
  const std::string title = "A title longer than the short-string room, number " + std::to_string(seed);
  ViewList rows;
  for (int i = 0; i < 9; ++i) rows.push_back(Text::verbatim(title).padding(Edge::all, i));
  View root = VStack(HorizontalAlignment::leading, 2, std::move(rows));
  for (int i = 0; i < 12; ++i) root = std::move(root).padding(Edge::all, i);
  return HStack({Image::systemName("a.symbol.name.that.is.long.enough"), std::move(root), Spacer()})
      .accessibilityLabel(Text::localized(title));
}

TEST(ViewThreads, TreesOutliveTheThreadThatBuiltThem) {
  std::vector<View> built;
  std::thread builder([&] {
    for (int i = 0; i < 50; ++i) built.push_back(tree(i));
  });
  builder.join();
  ASSERT_EQ(built.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(built[static_cast<std::size_t>(i)], tree(i));
    EXPECT_EQ(dump(built[static_cast<std::size_t>(i)]), dump(tree(i)));
  }
  built.clear();  // destroyed on this thread, after the builder's storage is gone
}

TEST(ViewThreads, TreesBuiltHereAreDestroyedOnAnotherThread) {
  std::vector<View> built;
  built.reserve(50);
  for (int i = 0; i < 50; ++i) built.push_back(tree(i));
  const std::string expected = dump(tree(7));
  std::thread destroyer([moved = std::move(built)]() mutable { moved.clear(); });
  destroyer.join();
  // This thread's storage still works for new trees.
  EXPECT_EQ(dump(tree(7)), expected);
}

TEST(ViewThreads, ThreadsCopyAndExtendOneSharedTreeWithoutSeeingEachOther) {
  const View shared = tree(1);
  const std::string before = dump(shared);
  constexpr int threadCount = 4;
  std::vector<std::string> dumps(threadCount);
  std::vector<std::thread> threads;
  threads.reserve(threadCount);
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        View copy = shared;
        View extended = std::move(copy).lineLimit(t);
        View child = shared.children()[1];
        View grown = std::move(child).font(Font::body);
        if (round == 0) dumps[static_cast<std::size_t>(t)] = dump(extended) + dump(grown);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(dump(shared), before);
  for (int t = 0; t < threadCount; ++t) {
    EXPECT_EQ(dumps[static_cast<std::size_t>(t)],
              dump(shared.lineLimit(t)) + dump(shared.children()[1].font(Font::body)));
  }
}

}  // namespace
}  // namespace platform
