// A view made with its JSON (`encodedOnce`) writes, wherever it stands in a tree, the bytes the
// writer makes node by node, and a modifier applied to it never changes what it holds.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/view/views.hpp"

namespace platform {
namespace {

struct StopIntent {
  static constexpr std::string_view typeName = "StopRecordingIntent";
};

constexpr Color yellow = Color::sRGB(1, 232 / 255.0, 128 / 255.0).named("accentYellow");

// A part with a view in each place a view can be held: children, a button's label, a
// modifier's view, a conditional's content.
View part() {
  return HStack(VerticalAlignment::center, 10,
                {Button(IntentReference::of<StopIntent>(), Image::systemName("stop.fill").frame(36, 36))
                     .foregroundStyle(yellow)
                     .background(Circle().fill(yellow), Alignment::center)
                     .accessibilityLabel(Text::localized("Stop and save")),
                 IfElse(
                     true, [] { return Text::verbatim("say \"hi\"\n\xff"); }, [] { return Spacer(); })});
}

// Ten levels of views around `inside`, `levels` times over: past the depth where the writer
// stops recursing, for the larger counts.
View deep(View inside, std::size_t levels) {
  for (std::size_t i = 0; i < levels; ++i) inside = AnyView(std::move(inside)).padding(1);
  return inside;
}

struct Placement {
  const char* where;
  std::function<View(const View&)> around;
};

TEST(EncodedOnce, APartWritesWhatTheWriterWritesNodeByNodeWhereverItStands) {
  const Placement placements[] = {
      {"alone", [](const View& p) { return p; }},
      {"modified", [](const View& p) { return p.font(Font::headline).padding(Edge::all, 4); }},
      {"a child, twice",
       [](const View& p) {
         return VStack(HorizontalAlignment::leading, 2, {Text::verbatim("t"), p, p});
       }},
      {"a label", [](const View& p) { return Button(IntentReference::of<StopIntent>(), p); }},
      {"a background", [](const View& p) { return Text::verbatim("over").background(p, Alignment::center); }},
      {"deep in a tree", [](const View& p) { return deep(p, 300); }},
  };
  static const View once = encodedOnce(part());
  for (const Placement& placement : placements) {
    SCOPED_TRACE(placement.where);
    const View tree = placement.around(once);
    const std::string expected = toJson(placement.around(part()));
    EXPECT_EQ(toJsonNodeByNode(tree), expected);
    EXPECT_EQ(toJson(tree), expected);
    // Inside an outer document, through one cursor, wherever the buffer ends.
    for (std::size_t offset = 0; offset <= 4100; offset += 137) {
      std::string out(offset, ' ');
      {
        TreeJsonWriter writer(out);
        writer.json("[");
        writer.view(tree);
        writer.json("]");
      }
      ASSERT_EQ(std::string_view(out).substr(offset), "[" + expected + "]") << offset;
    }
  }
}

TEST(EncodedOnce, AModifierOnAPartGoesOnACopy) {
  const std::string plain = toJson(part());
  const std::string padded = toJson(part().padding(3));
  // Held alone, an rvalue would take the modifier in place.
  EXPECT_EQ(toJson(encodedOnce(part()).padding(3)), padded);
  const View once = encodedOnce(part());
  const View modified = once.padding(3);
  EXPECT_EQ(toJson(modified), padded);
  EXPECT_EQ(toJson(once), plain);
  EXPECT_FALSE(modified.sharesNodeWith(once));
  EXPECT_EQ(toJson(encodedOnce(View{})), toJson(View{}));
}

TEST(EncodedOnce, MadeOnceIsOneViewForEachPlaceItIsMadeIn) {
  const auto here = [] { return madeOnce([] { return Text::verbatim("a").padding(2); }); };
  const View& first = here();
  EXPECT_TRUE(first.sharesNodeWith(here()));
  EXPECT_FALSE(first.sharesNodeWith(madeOnce([] { return Text::verbatim("a").padding(2); })));
  EXPECT_EQ(toJson(first), toJson(Text::verbatim("a").padding(2)));
  EXPECT_EQ(toJson(first), toJsonNodeByNode(first));
}

}  // namespace
}  // namespace platform
