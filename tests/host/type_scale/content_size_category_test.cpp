/*
 * Checks how text-size names are read and printed, how a bad name is reported, and which size a
 * widget ends up with. Reading and printing are tested as a pair: each name the parser takes must
 * come back from shortName unchanged.
 */
#include "host/type_scale/content_size_category.hpp"

#include <gtest/gtest.h>

namespace brindlex::host {
namespace {

TEST(ContentSizeCategory, ParsesEveryShortName) {
  const std::vector<std::pair<std::string_view, ContentSizeCategory>> cases{
      {"xS", ContentSizeCategory::extraSmall},
      {"S", ContentSizeCategory::small},
      {"M", ContentSizeCategory::medium},
      {"L", ContentSizeCategory::large},
      {"xL", ContentSizeCategory::extraLarge},
      {"xxL", ContentSizeCategory::extraExtraLarge},
      {"xxxL", ContentSizeCategory::extraExtraExtraLarge},
      {"AX1", ContentSizeCategory::accessibility1},
      {"AX2", ContentSizeCategory::accessibility2},
      {"AX3", ContentSizeCategory::accessibility3},
      {"AX4", ContentSizeCategory::accessibility4},
      {"AX5", ContentSizeCategory::accessibility5},
  };
  for (const auto& [text, category] : cases) {
    const auto parsed = parseContentSizeCategory(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, category) << text;
    EXPECT_EQ(shortName(category), text);
  }
}

TEST(ContentSizeCategory, RefusesAnythingElseNamingIt) {
  // Matching is exact: "XL" fails where "xL" passes, and so do a stray space, a fourth x and the
  // numbers just outside AX1 to AX5.
  for (std::string_view text : {"", "l", "XL", "xxxxL", "AX0", "AX6", "ax1", " L", "L ", "large"}) {
    const auto parsed = parseContentSizeCategory(text);
    ASSERT_FALSE(parsed) << text;
    // The error keeps the input as given, so " L" is reported with its space.
    EXPECT_EQ(parsed.error().input, text);
  }
  EXPECT_EQ(parseContentSizeCategory("XL").error().message(),
            "unknown text size \"XL\" (expected one of xS S M L xL xxL xxxL AX1 AX2 AX3 AX4 AX5)");
}

// The clamp is a floor with no ceiling: extraSmall rises to large, while accessibility5 passes
// through as it is.
TEST(ContentSizeCategory, WidgetsClampSmallSizesToTheDefault) {
  EXPECT_EQ(widgetCategory(ContentSizeCategory::extraSmall), ContentSizeCategory::large);
  EXPECT_EQ(widgetCategory(ContentSizeCategory::small), ContentSizeCategory::large);
  EXPECT_EQ(widgetCategory(ContentSizeCategory::medium), ContentSizeCategory::large);
  EXPECT_EQ(widgetCategory(ContentSizeCategory::large), ContentSizeCategory::large);
  EXPECT_EQ(widgetCategory(ContentSizeCategory::extraExtraExtraLarge), ContentSizeCategory::extraExtraExtraLarge);
  EXPECT_EQ(widgetCategory(ContentSizeCategory::accessibility5), ContentSizeCategory::accessibility5);
}

}  // namespace
}  // namespace brindlex::host
