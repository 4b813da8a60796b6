/*
 * Checks the figures a text style has at each size category: point size, line height and two
 * weights. Some are pinned by hand, then rules are tested over all styles, and last the lookup is
 * compared with a tab-separated resource file read at run time. The widget lookup is held against
 * the plain one.
 */
#include "host/type_scale/type_scale.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.hpp"

namespace brindlex::host {
namespace {

TEST(TypeScale, DefaultSizeFigures) {
  struct Case {
    TextStyle style;
    TypeMetrics expected;
  };
  const std::vector<Case> cases{
      {TextStyle::largeTitle, {34, 41, FontWeight::regular, FontWeight::bold}},
      {TextStyle::title2, {22, 28, FontWeight::regular, FontWeight::bold}},
      {TextStyle::title3, {20, 25, FontWeight::regular, FontWeight::semibold}},
      {TextStyle::headline, {17, 22, FontWeight::semibold, FontWeight::semibold}},
      {TextStyle::body, {17, 22, FontWeight::regular, FontWeight::semibold}},
      {TextStyle::subheadline, {15, 20, FontWeight::regular, FontWeight::semibold}},
      {TextStyle::caption, {12, 16, FontWeight::regular, FontWeight::semibold}},
      {TextStyle::caption2, {11, 13, FontWeight::regular, FontWeight::semibold}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typeMetrics(c.style, ContentSizeCategory::large), c.expected) << name(c.style);
  }
}

// One scale factor could not give these figures: caption grows from 12 to 43, over three times,
// but largeTitle only from 34 to 60.
TEST(TypeScale, LargestAccessibilitySize) {
  EXPECT_EQ(typeMetrics(TextStyle::largeTitle, ContentSizeCategory::accessibility5).pointSize, 60);
  EXPECT_EQ(typeMetrics(TextStyle::title2, ContentSizeCategory::accessibility5).pointSize, 56);
  EXPECT_EQ(typeMetrics(TextStyle::title3, ContentSizeCategory::accessibility5).lineHeight, 65);
  EXPECT_EQ(typeMetrics(TextStyle::headline, ContentSizeCategory::accessibility5).pointSize, 53);
  EXPECT_EQ(typeMetrics(TextStyle::subheadline, ContentSizeCategory::accessibility5).pointSize, 49);
  EXPECT_EQ(typeMetrics(TextStyle::caption, ContentSizeCategory::accessibility5).pointSize, 43);
  EXPECT_EQ(typeMetrics(TextStyle::caption2, ContentSizeCategory::accessibility5).lineHeight, 48);
}

TEST(TypeScale, WidgetsNeverGoBelowTheDefaultSize) {
  for (TextStyle style : platform::allTextStyles) {
    const TypeMetrics atDefault = typeMetrics(style, ContentSizeCategory::large);
    for (auto small : {ContentSizeCategory::extraSmall, ContentSizeCategory::small, ContentSizeCategory::medium}) {
      // Whole metrics are compared, so the weights and line height must match the default too, not
      // just the point size.
      EXPECT_EQ(widgetTypeMetrics(style, small), atDefault) << name(style) << " " << shortName(small);
    }
    EXPECT_EQ(widgetTypeMetrics(style, ContentSizeCategory::accessibility3),
              typeMetrics(style, ContentSizeCategory::accessibility3));
  }
}

TEST(TypeScale, SizesNeverShrinkAsTheCategoryGrows) {
  for (TextStyle style : platform::allTextStyles) {
    // Starts at 1 because each category is compared with the one before it, which relies on the
    // list running from smallest to largest. Equal neighbours pass.
    for (std::size_t i = 1; i < allContentSizeCategories.size(); ++i) {
      const TypeMetrics smaller = typeMetrics(style, allContentSizeCategories[i - 1]);
      const TypeMetrics larger = typeMetrics(style, allContentSizeCategories[i]);
      EXPECT_LE(smaller.pointSize, larger.pointSize) << name(style);
      EXPECT_LE(smaller.lineHeight, larger.lineHeight) << name(style);
      EXPECT_GE(larger.lineHeight, larger.pointSize) << name(style);
    }
  }
}

FontWeight weightNamed(const std::string& text) {
  if (text == "Regular") return FontWeight::regular;
  if (text == "Semibold") return FontWeight::semibold;
  if (text == "Bold") return FontWeight::bold;
  // ADD_FAILURE records the failure and carries on, as a fatal assertion can't be used in a
  // function that returns a value; the weight returned below only lets the comparison finish.
  ADD_FAILURE() << "unexpected weight " << text;
  return FontWeight::regular;
}

// An empty field between two separators is kept, but one after a trailing separator is not: "a,,b"
// gives three fields and "a," gives one.
std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, separator);) fields.push_back(field);
  return fields;
}

// The built-in table must say exactly what the published table says, cell for cell.
TEST(TypeScale, EqualsThePublishedTable) {
  std::ifstream file(std::string(test_paths::resourcesDir) + "/dynamic-type-sizes.tsv");
  ASSERT_TRUE(file) << "cannot read resources/dynamic-type-sizes.tsv";

  std::vector<std::string> header;
  std::size_t rows = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    const std::vector<std::string> fields = split(line, '\t');
    // The first line that is neither blank nor a # comment becomes the header.
    if (header.empty()) {
      header = fields;
      // Three columns, the style and its two weights, come before one column per category. The
      // fatal check keeps the header[3 + i] reads in range, as the one on each row does for
      // fields.
      ASSERT_EQ(header.size(), 3 + allContentSizeCategories.size());
      for (std::size_t i = 0; i < allContentSizeCategories.size(); ++i) {
        EXPECT_EQ(header[3 + i], shortName(allContentSizeCategories[i]));
      }
      continue;
    }
    ASSERT_EQ(fields.size(), header.size()) << line;
    std::string styleName = fields[0];
    // Drops a trailing "(1)" mark, three characters, so that the bare style name can be looked up.
    if (styleName.ends_with("(1)")) styleName.resize(styleName.size() - 3);
    const auto style = platform::textStyleNamed(styleName);
    ASSERT_TRUE(style) << styleName;
    ++rows;
    for (std::size_t i = 0; i < allContentSizeCategories.size(); ++i) {
      const std::vector<std::string> cell = split(fields[3 + i], '/');
      ASSERT_EQ(cell.size(), 2u) << fields[3 + i];
      // A cell such as "17/22" is point size, then line height. The weights come from the row, so
      // they are the same at every category.
      const TypeMetrics expected{std::stod(cell[0]), std::stod(cell[1]), weightNamed(fields[1]),
                                 weightNamed(fields[2])};
      EXPECT_EQ(typeMetrics(*style, allContentSizeCategories[i]), expected) << styleName << " at " << header[3 + i];
    }
  }
  // The loop tests only the rows it finds, so without this count a file lacking a style, or
  // holding no rows, would pass.
  EXPECT_EQ(rows, platform::allTextStyles.size());
}

}  // namespace
}  // namespace brindlex::host
