/*
 * Checks the measurer that gives every code point the same width, and with it the fit function,
 * whose cuts can be worked out by hand because widths are plain multiples of the point size.
 */
#include "host/text/fixed_advance_measurer.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace brindlex::host {
namespace {

TEST(FixedAdvanceMeasurer, EveryCodePointTakesHalfAnEm) {
  const FixedAdvanceMeasurer measurer;
  // Six letters at 8.5 make 51. The ascent is 0.75 and the descent 0.25 of the point size, and the
  // line height is 1.25 of it, so 17 gives 21.25.
  EXPECT_EQ(
      measurer.measure("Paused", {.pointSize = 17}),
      (TextMetrics{
          .width = 51, .ascent = 12.75, .descent = 4.25, .lineHeight = 21.25, .inkAscent = 12.75, .inkDescent = 4.25}));
  EXPECT_EQ(measurer.measure("", {.pointSize = 17}).width, 0);
  EXPECT_EQ(measurer.measure("12:34", {.pointSize = 20, .monospacedDigits = true}).width, 50);
  // Widths count code points, not bytes: the ellipsis takes three bytes in UTF-8 but counts once,
  // so seven code points at 5 make 35.
  EXPECT_EQ(measurer.measure("Saving\u2026", {.pointSize = 10}).width, 35);
  EXPECT_EQ(measurer.measure("録音中", {.pointSize = 10}).width, 15);
  EXPECT_EQ(measurer.measure("\xFF\xFE", {.pointSize = 10}).width, 10);  // two U+FFFD
  // The constructor's argument is the advance in ems: two letters of one em each at 12 make 24.
  EXPECT_EQ(FixedAdvanceMeasurer(1).measure("ab", {.pointSize = 12}).width, 24);
}

TEST(FixedAdvanceMeasurer, OneRunInMonospace) {
  const FixedAdvanceMeasurer measurer;
  // The run's last number is its width, two letters at 5.
  EXPECT_EQ(measurer.fontRuns("Hi", {.pointSize = 10}), (std::vector<FontRun>{{0, 2, "monospace", "", 10}}));
  EXPECT_TRUE(measurer.fontRuns("", {.pointSize = 10}).empty());
}

// At 10 pt every code point, "…" included, is 5 pt wide.
TEST(TextMeasurerFit, CutsAtTheLastCharacterThatLeavesRoomForTheEllipsis) {
  struct Case {
    std::string text;
    double maxWidth;
    FittedText expected;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  // The expected width includes the ellipsis: "Hel…" is four times 5. In "ab cd" three characters
  // would fit beside it, but the third is a space and is dropped, leaving 15. In the accented text
  // 15 are left for three code points, which would part the second e from its accent, so the cut
  // moves back to one é.
  const std::vector<Case> cases{
      {"Hello", 30, {"Hello", 25, false}},  // fits with room to spare
      {"Hello", 25, {"Hello", 25, false}},  // fits exactly
      {"Hello", infinity, {"Hello", 25, false}},
      {"Hello", 24.9, {"Hel\u2026", 20, true}},  // "Hell…" would be 25
      {"Hello", 10, {"H\u2026", 10, true}},
      {"Hello", 5, {"\u2026", 5, true}},  // room for the ellipsis only
      {"Hello", 4.9, {"", 0, true}},      // not even that
      {"Hello", 0, {"", 0, true}},
      {"Hello", -3, {"", 0, true}},
      {"", 0, {"", 0, false}},
      {"ab cd", 20, {"ab\u2026", 15, true}},  // no space before the ellipsis
      {"録音中です", 20, {"録音中\u2026", 20, true}},
      {"e\u0301e\u0301e\u0301", 20, {"e\u0301\u2026", 15, true}},  // never splits é
  };
  const FixedAdvanceMeasurer measurer;
  for (const Case& c : cases) {
    EXPECT_EQ(measurer.fit(c.text, {.pointSize = 10}, c.maxWidth), c.expected) << c.text << " in " << c.maxWidth;
  }
}

}  // namespace
}  // namespace brindlex::host
