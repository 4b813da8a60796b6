/*
 * Pins how views behave as values: copying one shares its node, adding a modifier leaves other
 * holders as they were, and equality looks at content and at modifiers in order. The tests build
 * trees through the builders and read them back with kind(), as(), children() and modifiers(), so
 * construction and traversal are checked together. Where a hidden change to a shared node would
 * matter, dump() is taken before and compared after. Later tests cover conditional and absent
 * views, refused date ranges, and the environment a custom view's body is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/view/views.hpp"

namespace platform {
namespace {

// The type name differs from the struct's own name, so the button test can tell that the constant
// is what an intent reference carries.
struct PauseIntent {
  static constexpr std::string_view typeName = "PauseRecordingIntent";
};

// Reduces the modifier list to its kinds, in order, so that one expectation can check the sequence
// without spelling out the fields of each modifier.
std::vector<ModifierKind> kindsOf(const View& view) {
  std::vector<ModifierKind> kinds;
  for (const Modifier& modifier : view.modifiers()) kinds.push_back(modifier.kind());
  return kinds;
}

TEST(ViewValue, CopiesShareTheirNode) {
  const View original = HStack({Text::verbatim("a"), Spacer()}).padding(4);
  const View copy = original;  // NOLINT: the copy is the point
  // Asks for identity, not equality: two equal trees built separately would pass == as well.
  EXPECT_TRUE(copy.sharesNodeWith(original));
  EXPECT_TRUE(copy.children()[0].sharesNodeWith(original.children()[0]));
}

TEST(ViewValue, ModifyingACopyLeavesTheOriginalUnchanged) {
  const View original = Text::verbatim("a").padding(4);
  const std::string before = dump(original);
  // original still holds its node, so frame has to put its result in another one; the new node
  // carries the padding over and adds the frame after it.
  const View modified = original.frame(10, 10);

  EXPECT_EQ(dump(original), before);
  EXPECT_EQ(original.modifiers().size(), 1u);
  EXPECT_EQ(kindsOf(modified), (std::vector{ModifierKind::padding, ModifierKind::frame}));
  EXPECT_FALSE(modified.sharesNodeWith(original));

  // A copy held elsewhere is protected too when the other one is modified as an rvalue.
  View moved = original;
  // moved and original share one node here, so being an rvalue is not enough to extend in place:
  // original would gain the line limit too. The result has two modifiers, while original keeps its
  // one.
  const View extended = std::move(moved).lineLimit(1);
  EXPECT_EQ(dump(original), before);
  EXPECT_EQ(extended.modifiers().size(), 2u);
}

TEST(ViewValue, AnRvalueThatOwnsItsNodeIsExtendedInPlace) {
  View view = Text::verbatim("a");
  // The content's address stands for the node's identity and is taken before the move. view is the
  // sole holder, so all five calls below can append to the same node and the address must survive
  // them.
  const ViewContent* content = &view.content();
  View extended = std::move(view).padding(1).frame(2, 2).lineLimit(1).monospacedDigit().font(Font::body);
  EXPECT_EQ(&extended.content(), content);
  EXPECT_EQ(extended.modifiers().size(), 5u);
}

TEST(ViewValue, ManyModifiersKeepTheirOrderPastTheInlineOnes) {
  View view = Spacer();
  // The length doubles as the position: modifier i pads by i, so a lost, repeated or swapped
  // modifier shows in the loop below.
  for (int i = 0; i < 9; ++i) view = std::move(view).padding(Edge::all, i);
  // Called on an lvalue, so the nine modifiers are copied and the tenth lands only in the copy:
  // view stays at 9, and the line limit is at index 9 of copy.
  const View copy = view.lineLimit(2);
  ASSERT_EQ(view.modifiers().size(), 9u);
  ASSERT_EQ(copy.modifiers().size(), 10u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(view.modifiers()[static_cast<std::size_t>(i)].as<PaddingModifier>()->length, i);
    EXPECT_EQ(copy.modifiers()[static_cast<std::size_t>(i)], view.modifiers()[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(copy.modifiers()[9].kind(), ModifierKind::lineLimit);
}

TEST(ViewValue, StacksAndGroupsKeepAnyNumberOfChildrenInOrder) {
  for (const std::size_t count : {0u, 1u, 4u, 5u, 9u}) {
    ViewList children;
    // The minimum length records the child's index, which makes otherwise identical spacers tell
    // their order.
    for (std::size_t i = 0; i < count; ++i) children.push_back(Spacer(static_cast<double>(i)));
    const View stack = VStack(HorizontalAlignment::leading, 2, children);
    const View copy = stack.padding(1);  // copies the node, children included
    ASSERT_EQ(stack.children().size(), count);
    ASSERT_EQ(copy.children().size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(stack.children()[i].as<SpacerContent>()->minLength, static_cast<double>(i));
      // The copied node has a child list of its own, but its entries point to the same child
      // nodes, so copying a stack does not copy the trees below it.
      EXPECT_TRUE(copy.children()[i].sharesNodeWith(stack.children()[i]));
    }
  }
  // The braced form has to keep order too. The only text is at index 4, so a dropped or shifted
  // child changes the kind found there.
  const View group = Group({Spacer(), Spacer(), Spacer(), Spacer(), Text::verbatim("fifth"), Spacer()});
  ASSERT_EQ(group.children().size(), 6u);
  EXPECT_EQ(group.children()[4].kind(), ViewKind::text);
}

TEST(ViewValue, EqualityComparesContentAndModifiersInOrder) {
  EXPECT_EQ(Text::verbatim("a").padding(1), Text::verbatim("a").padding(1));
  EXPECT_NE(Text::verbatim("a"), Text::localized("a"));
  EXPECT_NE(Text::verbatim("a").padding(1).lineLimit(1), Text::verbatim("a").lineLimit(1).padding(1));
  EXPECT_NE(HStack({Spacer()}), VStack({Spacer()}));
  // The same call gives different values on either side of the conversion: a font set on the Text
  // is not equal to a font applied to the View made from it.
  EXPECT_NE(View(Text::verbatim("a").font(Font::body)), View(Text::verbatim("a")).font(Font::body));
  EXPECT_EQ(EmptyView(), View(std::optional<View>{}));
}

TEST(ViewValue, ConditionalRecordsItsBranch) {
  for (const bool condition : {true, false}) {
    // The two builders return different types, Text and Spacer; IfElse brings them to one View
    // that also records which branch was taken.
    const View choice = IfElse(
        condition, [] { return Text::verbatim("first"); }, [] { return Spacer(); });
    ASSERT_EQ(choice.kind(), ViewKind::conditional);
    const auto* content = choice.as<ConditionalContent>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->branch, condition ? ConditionalBranch::first : ConditionalBranch::second);
    EXPECT_EQ(content->content.kind(), condition ? ViewKind::text : ViewKind::spacer);
  }
  // The same view in different branches is a different view.
  EXPECT_NE(Conditional(ConditionalBranch::first, Spacer()), Conditional(ConditionalBranch::second, Spacer()));
}

TEST(ViewValue, IfElseBuildsOnlyTheBranchTaken) {
  // Counts runs of the second builder. The condition is true, so a count above 0 would mean the
  // untaken branch was built as well.
  int built = 0;
  const View choice = IfElse(
      true, [&] { return Spacer(); },
      [&] {
        ++built;
        return Spacer();
      });
  EXPECT_EQ(built, 0);
  EXPECT_EQ(choice.as<ConditionalContent>()->branch, ConditionalBranch::first);
}

TEST(ViewValue, AnAbsentOptionalViewIsTheEmptyView) {
  const std::optional<View> absent;
  const View row = HStack({Text::verbatim("a"), absent, std::optional<View>(Spacer())});
  // The absent view still takes a place, so the index of a later sibling does not depend on it:
  // the spacer is at 2 whether or not index 1 has content.
  ASSERT_EQ(row.children().size(), 3u);
  EXPECT_EQ(row.children()[1].kind(), ViewKind::empty);
  EXPECT_TRUE(row.children()[1].children().empty());
  EXPECT_TRUE(row.children()[1].modifiers().empty());
  EXPECT_EQ(row.children()[2].kind(), ViewKind::spacer);
}

TEST(ViewValue, ButtonCarriesItsIntentAndLabel) {
  const View button = Button(PauseIntent{}, Image::systemName("pause.fill").frame(36, 36));
  const auto* content = button.as<ButtonContent>();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->intent, IntentReference::of<PauseIntent>());
  EXPECT_EQ(content->intent.typeName, "PauseRecordingIntent");
  ASSERT_EQ(button.children().size(), 1u);
  EXPECT_EQ(button.children()[0].as<ImageContent>()->systemName, "pause.fill");
  // The frame was applied to the image before the button took it, so it is found on the label
  // child and not on the button itself.
  EXPECT_EQ(button.children()[0].modifiers()[0].as<FixedFrameModifier>()->width, 36);
}

TEST(ViewValue, TraversalReadsKindsFieldsChildrenAndModifiers) {
  const View row = HStack(VerticalAlignment::center, std::nullopt,
                          {AnyView(Image::systemName("a")), Group({Spacer(3), Circle().fill(Color::white)})})
                       .background(Text::verbatim("behind"), Alignment::bottom)
                       .accessibilityLabel(Text::localized("row"));
  EXPECT_EQ(row.kind(), ViewKind::hStack);
  const auto* stack = row.as<StackContent>();
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(stack->isHorizontal());
  EXPECT_EQ(stack->spacing, std::nullopt);
  // Asking for the wrong content type gives null, so as() can serve as a check of the kind and its
  // result must be tested before use.
  EXPECT_EQ(row.as<TextContent>(), nullptr);

  ASSERT_EQ(row.children().size(), 2u);
  EXPECT_EQ(row.children()[0].kind(), ViewKind::anyView);
  // AnyView stays in the tree as a node of its own, with the image one level below it.
  EXPECT_EQ(row.children()[0].children()[0].kind(), ViewKind::image);
  const View& group = row.children()[1];
  ASSERT_EQ(group.children().size(), 2u);
  EXPECT_EQ(group.children()[0].as<SpacerContent>()->minLength, 3);
  EXPECT_EQ(group.children()[1].as<CircleContent>()->fill, ShapeStyle(Color::white));
  EXPECT_EQ(group.children()[1].as<CircleContent>()->fillStyle, FillStyle{});

  ASSERT_EQ(row.modifiers().size(), 2u);
  // A modifier can hold a whole view. Such views are reached through the modifier and do not count
  // among the row's children, which are still two.
  const auto* background = row.modifiers()[0].as<BackgroundModifier>();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->alignment, Alignment::bottom);
  EXPECT_EQ(std::get<VerbatimText>(background->content.as<TextContent>()->source).string, "behind");
  EXPECT_EQ(
      std::get<LocalizedText>(row.modifiers()[1].as<AccessibilityLabelModifier>()->label.as<TextContent>()->source).key,
      "row");
}

// Both texts hold the same characters, so only the alternative held by source tells a literal
// string from a key to look up.
TEST(ViewValue, VerbatimAndLocalizedTextsStayApart) {
  const View verbatim = Text::verbatim("Paused");
  const View localized = Text::localized("Paused");
  EXPECT_TRUE(std::holds_alternative<VerbatimText>(verbatim.as<TextContent>()->source));
  EXPECT_TRUE(std::holds_alternative<LocalizedText>(localized.as<TextContent>()->source));
}

TEST(ClosedDateRange, RefusesAnUpsideDownOrNaNRange) {
  // Equal bounds are accepted and make a range of a single instant.
  EXPECT_TRUE(ClosedDateRange::between(Date{1}, Date{1}));
  EXPECT_TRUE(ClosedDateRange::between(Date{1}, Date::distantFuture));
  EXPECT_FALSE(ClosedDateRange::between(Date{2}, Date{1}));
  EXPECT_FALSE(ClosedDateRange::between(Date{Date::distantFuture.secondsSinceReferenceDate + 1}, Date::distantFuture));
  // An ordered comparison with NaN is false, so a test that only rejected lower > upper would let
  // this range through.
  EXPECT_FALSE(ClosedDateRange::between(Date{std::nan("")}, Date{1}));
}

struct Badge {
  bool shown;
  std::optional<View> body(const Environment& environment) const {
    if (!shown || !environment.isIOS17OrLater()) return std::nullopt;
    return AnyView(Text::verbatim("new"));
  }
};
// Checks at compile time that a body returning an optional view, and not just a plain View,
// satisfies the concept.
static_assert(CustomView<Badge>);

TEST(CustomView, BodyReceivesTheEnvironment) {
  Environment old;
  // 16.1 fails the iOS 17 check, so Badge gives nullopt, which body() turns into the empty view. A
  // default Environment passes the check.
  old.systemVersion = SystemVersion{16, 1, 0};
  EXPECT_EQ(body(Badge{true}, Environment{}).kind(), ViewKind::anyView);
  EXPECT_EQ(body(Badge{true}, old).kind(), ViewKind::empty);
  EXPECT_EQ(body(Badge{false}, Environment{}).kind(), ViewKind::empty);
}

}  // namespace
}  // namespace platform
