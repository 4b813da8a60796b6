/*
 * Checks the palette's colours twice: by value, against the byte components divided by 255, and in
 * use, by building a Dynamic Island and comparing the colours found in it with the palette's own.
 * The second check relies on the shared fixtures to build the state and to search the view tree.
 */
#include "extension/live_activity/palette.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "presentation_fixtures.hpp"
#include "tree_reading.hpp"

namespace brindlex {
namespace {

using namespace testing_support;

TEST(Palette, ExactFractionsOfTheByteValues) {
  struct Case {
    const platform::Color& color;
    std::string_view name;
    int red, green, blue;
  };
  const Case cases[] = {
      {backgroundPurple(), "backgroundPurple", 38, 0, 62},
      {accentCream(), "accentCream", 255, 236, 176},
      {accentYellow(), "accentYellow", 255, 232, 128},
      {recordingRed(), "recordingRed", 245, 63, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.color.name, c.name);
    // Exact equality: the quotient itself, not a rounded decimal.
    EXPECT_EQ(c.color.red, c.red / 255.0);
    EXPECT_EQ(c.color.green, c.green / 255.0);
    EXPECT_EQ(c.color.blue, c.blue / 255.0);
    EXPECT_EQ(c.color.opacity, 1.0);
  }
  // The long literal is the same double as 38 / 255, while 0.149 is off by about 0.00002, so a
  // palette written with three decimals would fail here.
  EXPECT_EQ(backgroundPurple().red, 38.0 / 255.0);
  EXPECT_NE(backgroundPurple().red, 0.149);
  EXPECT_EQ(backgroundPurple().red, 0.14901960784313725);
}

TEST(Palette, OneValueOnEverySurface) {
  // accentYellow as the keyline tint and as the paused icon's colour.
  const Context paused = contextOf(stateOf(Phase::paused));
  const platform::DynamicIsland built = island(paused, iOS17);
  const std::vector<platform::View> images = ofKind(built.compactLeading(), platform::ViewKind::image);
  // Exactly one image must be found before images[0] is read, hence the fatal assertion.
  ASSERT_EQ(images.size(), 1u);
  const auto* iconStyle = modifierOf<platform::ForegroundStyleModifier>(images[0]);
  ASSERT_NE(iconStyle, nullptr);
  ASSERT_NE(iconStyle->style.color(), nullptr);
  EXPECT_EQ(*iconStyle->style.color(), *built.keylineTint());
  EXPECT_EQ(*built.keylineTint(), accentYellow());
  // Every read gives the one value made on the first.
  EXPECT_EQ(&accentYellow(), &accentYellow());
}

}  // namespace
}  // namespace brindlex
