#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/view/views.hpp"

// How nodes keep what they hold: modifiers appended in place or into a copy, lists and texts of
// any length, all of it read back as it was given.
namespace platform {
namespace {

std::vector<double> paddingsOf(const View& view) {
  std::vector<double> lengths;
  for (const Modifier& modifier : view.modifiers()) lengths.push_back(*modifier.as<PaddingModifier>()->length);
  return lengths;
}

std::vector<double> upTo(std::size_t count) {
  std::vector<double> lengths;
  for (std::size_t i = 0; i < count; ++i) lengths.push_back(static_cast<double>(i));
  return lengths;
}

TEST(ViewStorage, AppendingKeepsEveryCopyAsItWasTaken) {
  // A copy is taken after each step; appending to the rvalue must move past the room a node
  // starts with (and past each bigger one) without any copy seeing the new modifiers.
  View view = Text::verbatim("grows");
  std::vector<View> copies;
  for (std::size_t i = 0; i < 40; ++i) {
    copies.push_back(view);
    view = std::move(view).padding(Edge::all, static_cast<double>(i));
  }
  EXPECT_EQ(paddingsOf(view), upTo(40));
  for (std::size_t i = 0; i < copies.size(); ++i) {
    EXPECT_EQ(paddingsOf(copies[i]), upTo(i)) << "copy taken after " << i << " modifiers";
    EXPECT_EQ(copies[i].content(), view.content());
  }
}

TEST(ViewStorage, AnOwnedRvalueGrowsInPlaceOrMovesAndASharedOneIsCopied) {
  struct Case {
    const char* name;
    std::size_t before;  // modifiers applied before the one under test
    bool shared;         // another view holds the node when the modifier is applied
  };
  const Case cases[] = {
      {"owned, room left", 1, false},     {"owned, room just used up", 3, false},
      {"owned, past the room", 7, false}, {"owned, far past the room", 30, false},
      {"shared, few modifiers", 1, true}, {"shared, many", 30, true},
  };
  for (const Case& c : cases) {
    View view = Spacer();
    for (std::size_t i = 0; i < c.before; ++i) view = std::move(view).padding(Edge::all, static_cast<double>(i));
    const View other = c.shared ? view : View();
    const View after = std::move(view).lineLimit(2);
    ASSERT_EQ(after.modifiers().size(), c.before + 1) << c.name;
    EXPECT_EQ(after.modifiers().back().kind(), ModifierKind::lineLimit) << c.name;
    for (std::size_t i = 0; i < c.before; ++i) {
      EXPECT_EQ(*after.modifiers()[i].as<PaddingModifier>()->length, static_cast<double>(i)) << c.name;
    }
    if (c.shared) {
      EXPECT_FALSE(after.sharesNodeWith(other)) << c.name;
      EXPECT_EQ(paddingsOf(other), upTo(c.before)) << c.name;
    }
  }
}

TEST(ViewStorage, AnLvalueIsNeverChangedByAModifier) {
  for (const std::size_t before : {0u, 3u, 4u, 9u}) {
    View view = Spacer();
    for (std::size_t i = 0; i < before; ++i) view = std::move(view).padding(Edge::all, static_cast<double>(i));
    const View modified = view.lineLimit(1);
    EXPECT_EQ(paddingsOf(view), upTo(before));
    EXPECT_EQ(modified.modifiers().size(), before + 1);
    EXPECT_FALSE(modified.sharesNodeWith(view));
  }
}

TEST(ViewStorage, BracedChildrenAreMovedInAndNamedOnesShared) {
  const View named = Text::verbatim("named").padding(1);
  View moved = Text::verbatim("moved");
  const View stack = VStack({named, std::move(moved), Spacer()});
  ASSERT_EQ(stack.children().size(), 3u);
  EXPECT_TRUE(stack.children()[0].sharesNodeWith(named));
  EXPECT_EQ(named.modifiers().size(), 1u);
  EXPECT_EQ(stack.children()[1], Text::verbatim("moved"));
  EXPECT_EQ(moved, EmptyView());  // NOLINT: what a moved-from view is, is the point
}

TEST(ViewStorage, ListsOfAnyLengthKeepTheirChildrenInOrder) {
  for (const std::size_t count : {0u, 3u, 4u, 5u, 8u, 9u, 64u, 600u}) {
    ViewList children;
    for (std::size_t i = 0; i < count; ++i) children.push_back(Spacer(static_cast<double>(i)));
    const View stack = HStack(VerticalAlignment::top, 1, std::move(children));
    const View copy = stack.padding(2);
    ASSERT_EQ(stack.children().size(), count);
    ASSERT_EQ(copy.children().size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(stack.children()[i].as<SpacerContent>()->minLength, static_cast<double>(i)) << count;
      EXPECT_TRUE(copy.children()[i].sharesNodeWith(stack.children()[i])) << count;
    }
  }
  const View braced = Group({Spacer(0), Spacer(1), Spacer(2), Spacer(3), Spacer(4), Spacer(5), Spacer(6)});
  ASSERT_EQ(braced.children().size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(braced.children()[i].as<SpacerContent>()->minLength, static_cast<double>(i));
  }
}

TEST(ViewStorage, TextsOfAnyLengthAreKeptWhole) {
  // Short texts live in the node; longer ones in blocks of each size, the longest on the heap.
  for (const std::size_t length : {0u, 1u, 15u, 16u, 31u, 32u, 100u, 5000u, 16383u, 16384u, 40000u}) {
    std::string text(length, 'x');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
    const View verbatim = Text::verbatim(text);
    const View localized = Text::localized(text).padding(1);
    const View image = Image::systemName(text);
    const View copy = verbatim.lineLimit(1);
    EXPECT_EQ(std::get<VerbatimText>(verbatim.as<TextContent>()->source).string, text) << length;
    EXPECT_EQ(std::get<LocalizedText>(localized.as<TextContent>()->source).key, text) << length;
    EXPECT_EQ(image.as<ImageContent>()->systemName, text) << length;
    EXPECT_EQ(std::get<VerbatimText>(copy.as<TextContent>()->source).string, text) << length;
    EXPECT_EQ(copy.content(), verbatim.content()) << length;
  }
}

TEST(ViewStorage, TreesOfAnyDepthOrWidthAreTornDownWholeAndSharedPartsKept) {
  // Views held by contents (children, a wrapped view) and by modifiers (a background, a label)
  // are all let go of; a part also held elsewhere outlives the tree. Deep enough that tearing
  // down by a call per level would run out of stack (under the sanitizers first).
  const View kept = Text::verbatim("kept").padding(1);
  {
    View deep = kept;
    for (int level = 0; level < 100'000; ++level) {
      deep = level % 2 == 0 ? AnyView(std::move(deep)) : Button(IntentReference{"Intent"}, std::move(deep));
    }
    deep = std::move(deep).background(Circle().fill(Color::white)).accessibilityLabel(Text::localized("Deep"));
  }
  {
    // Wide, and each child holds views of its own, all waiting their turn at once.
    ViewList children;
    for (int i = 0; i < 2'000; ++i) {
      children.push_back(Group({Spacer(), kept}).background(Circle().fill(Color::black), Alignment::center));
    }
    const View wide = HStack(VerticalAlignment::center, 0, std::move(children));
    ASSERT_EQ(wide.children().size(), 2'000u);
    EXPECT_TRUE(wide.children()[1'999].children()[1].sharesNodeWith(kept));
  }
  ASSERT_EQ(kept.modifiers().size(), 1u);
  EXPECT_EQ(std::get<VerbatimText>(kept.as<TextContent>()->source).string, "kept");
}

}  // namespace
}  // namespace platform
