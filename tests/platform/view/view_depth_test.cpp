// Trees of any depth go through the JSON form and the dump: neither walks a tree by a call per
// level, so no depth is too much for the stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/view/views.hpp"

namespace platform {
namespace {

// A million levels take some 600 MB of nodes; under a sanitizer, a tenth of that still goes
// far past what a walk by calls survives.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t chainDepth = 100'000;
#else
constexpr std::size_t chainDepth = 1'000'000;
#endif

struct StopIntent {
  static constexpr std::string_view typeName = "StopRecordingIntent";
};

constexpr Color yellow = Color::sRGB(1, 232 / 255.0, 128 / 255.0).named("accentYellow");

// `levels` views around `leaf`, each made by `level` from the one inside.
template <class Level>
View nested(View leaf, std::size_t levels, Level level) {
  View view = std::move(leaf);
  for (std::size_t i = 0; i < levels; ++i) view = level(std::move(view));
  return view;
}

TEST(DeepTree, AChainAMillionViewsDeepGoesThroughJsonAndTheDump) {
  const View chain = nested(Text::verbatim("deep"), chainDepth, [](View inside) { return AnyView(std::move(inside)); });

  const std::string json = toJson(chain);
  const std::string open = R"({"kind":"anyView","content":)";
  const std::string close = R"(,"modifiers":[]})";
  const std::string leaf = R"({"kind":"text","form":"verbatim","string":"deep","modifiers":[]})";
  ASSERT_EQ(json.size(), chainDepth * (open.size() + close.size()) + leaf.size());
  EXPECT_EQ(json.substr(0, 2 * open.size()), open + open);
  EXPECT_EQ(json.substr(chainDepth * open.size(), leaf.size() + close.size()), leaf + close);

  const std::string dumped = dump(chain);
  EXPECT_EQ(static_cast<std::size_t>(std::count(dumped.begin(), dumped.end(), '\n')), chainDepth + 1);
  EXPECT_TRUE(dumped.starts_with("AnyView\n  AnyView\n"));
  EXPECT_TRUE(dumped.ends_with("\n[" + std::to_string(chainDepth) + "] Text(verbatim: \"deep\")\n"));
}

View richLevel(View inside);

// Two chains are compared in a loop too: equal when built alike, told apart by their leaves
// however deep those lie. Two chains of a million take twice the memory, so these are shorter,
// still far deeper than a comparison by a call per level survives.
TEST(DeepTree, ChainsOfAnyDepthCompare) {
  constexpr std::size_t depth = chainDepth / 5;
  const auto chainTo = [&](std::string_view leaf) {
    return nested(Text::verbatim(leaf), depth, [](View inside) { return AnyView(std::move(inside)).padding(1.0); });
  };
  const View chain = chainTo("deep");
  EXPECT_TRUE(chain == chainTo("deep"));
  EXPECT_FALSE(chain == chainTo("Deep"));
}

// Equality reads every field, a view's children and the views its modifiers hold alike.
TEST(DeepTree, EqualityTellsApartEveryPartOfALevel) {
  const View leaf = Text::verbatim("leaf");
  const View level = richLevel(leaf);
  EXPECT_TRUE(level == richLevel(Text::verbatim("leaf")));
  for (const View& other : {
           richLevel(Text::verbatim("other")),
           richLevel(leaf).padding(1.0),
           richLevel(leaf.font(Font::headline)),
           HStack(VerticalAlignment::center, 12.0, {leaf}),
           AnyView(leaf).background(AnyView(Text::verbatim("behind")).padding(2.0)).widgetURL("brindlex://home"),
       }) {
    EXPECT_FALSE(level == other) << dump(other);
  }
  EXPECT_FALSE(AnyView(leaf).background(Text::verbatim("a")) == AnyView(leaf).background(Text::verbatim("b")));
}

// Past 32 levels a line starts with its level instead of its indentation.
TEST(DeepTree, TheDumpNamesTheLevelOfALineDeeperThanItIndents) {
  const View chain = nested(Text::verbatim("a").lineLimit(1), 34,
                            [](View inside) { return AnyView(std::move(inside)).background(Circle{}.fill(yellow)); });
  const std::string dumped = dump(chain);
  const std::string level32(64, ' ');
  const std::string circle = "Circle(fill: accentYellow sRGB(255, 232, 128), eoFill: false, antialiased: true)";
  std::string deepest;
  for (const std::string& line : {
           level32 + "AnyView",
           std::string("[33] AnyView"),
           std::string("[34] Text(verbatim: \"a\")"),
           std::string("[34] .lineLimit(1)"),
           std::string("[33] .background(alignment: center)"),
           "[34] " + circle,
           level32 + ".background(alignment: center)",
           "[33] " + circle,
       }) {
    deepest += line + "\n";
  }
  EXPECT_NE(dumped.find(deepest), std::string::npos) << dumped.substr(dumped.size() - 600);
  EXPECT_TRUE(dumped.ends_with(".background(alignment: center)\n  " + circle + "\n"));
}

// One level of every shape a node may take: a list of children, one child, modifiers holding
// views, around the view inside.
View richLevel(View inside) {
  const View stop = Button(StopIntent{}, Image::systemName("stop.fill").frame(36.0, 36.0))
                        .buttonStyle(ButtonStyle::plain)
                        .background(Circle{}.fill(yellow))
                        .accessibilityLabel(Text::localized("Stop and save"));
  return HStack(VerticalAlignment::center, 12.0,
                {Text::verbatim("a"), Group({stop, EmptyView()}),
                 Conditional(ConditionalBranch::second, std::move(inside)).padding(4.0), Spacer()})
      .background(AnyView(Text::verbatim("behind")).padding(2.0))
      .widgetURL("brindlex://home");
}

// Deep down, where the writer no longer calls itself a level at a time, each level is written as
// a shallow one is.
TEST(DeepTree, DeepLevelsAreWrittenAsShallowOnesAre) {
  const View leaf = Text::verbatim("leaf").font(Font::headline);
  const std::string leafJson = toJson(leaf);
  // A level's JSON around its inside, split where the inside goes.
  const std::string oneLevel = toJson(richLevel(leaf));
  const std::size_t inside = oneLevel.find(leafJson);
  ASSERT_NE(inside, std::string::npos);
  const std::string before = oneLevel.substr(0, inside);
  const std::string after = oneLevel.substr(inside + leafJson.size());

  constexpr std::size_t levels = 300;
  std::string expected;
  for (std::size_t i = 0; i < levels; ++i) expected += before;
  expected += leafJson;
  for (std::size_t i = 0; i < levels; ++i) expected += after;
  EXPECT_EQ(toJson(nested(leaf, levels, richLevel)), expected);
}

}  // namespace
}  // namespace platform
