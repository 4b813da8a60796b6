#include "host/text/freetype_measurer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlex::host {
namespace {

class FreeTypeMeasurerTest : public testing::Test {
 protected:
  void SetUp() override {
    auto opened = FreeTypeMeasurer::open();
    ASSERT_TRUE(opened) << opened.error().message();
    measurer_.emplace(std::move(*opened));
  }
  [[nodiscard]] const FreeTypeMeasurer& measurer() const { return *measurer_; }
  [[nodiscard]] double width(std::string_view text, TextFont font = {}) const {
    return measurer().measure(text, font).width;
  }

 private:
  std::optional<FreeTypeMeasurer> measurer_;
};

TEST_F(FreeTypeMeasurerTest, MonospacedDigitsShareOneAdvance) {
  const TextFont tabular{.pointSize = 17, .monospacedDigits = true};
  const double zero = width("0", tabular);
  EXPECT_GT(zero, 0);
  for (char digit = '0'; digit <= '9'; ++digit) {
    EXPECT_DOUBLE_EQ(width(std::string(1, digit), tabular), zero) << digit;
  }
  EXPECT_DOUBLE_EQ(width("0123456789", tabular), 10 * zero);
  // Only digits change: a colon keeps its own advance.
  EXPECT_DOUBLE_EQ(width("1:1", tabular), 2 * zero + width(":"));
}

TEST_F(FreeTypeMeasurerTest, HeavierWeightsUseTheBoldFace) {
  const double regular = width("Recording", {.pointSize = 17});
  EXPECT_GT(width("Recording", {.pointSize = 17, .weight = FontWeight::semibold}), regular);
  EXPECT_GT(width("Recording", {.pointSize = 17, .weight = FontWeight::bold}), regular);
  EXPECT_DOUBLE_EQ(width("Recording", {.pointSize = 17, .weight = FontWeight::medium}), regular);
}

TEST_F(FreeTypeMeasurerTest, WidthScalesWithSizeAndMetricsAreSane) {
  EXPECT_DOUBLE_EQ(width("Saving\u2026", {.pointSize = 34}), 2 * width("Saving\u2026", {.pointSize = 17}));
  const TextMetrics metrics = measurer().measure("Ag", {.pointSize = 20});
  EXPECT_GT(metrics.ascent, 0);
  EXPECT_GT(metrics.descent, 0);
  EXPECT_GE(metrics.lineHeight, metrics.ascent + metrics.descent - 1e-9);
  EXPECT_EQ(width(""), 0);
}

TEST_F(FreeTypeMeasurerTest, JapaneseFallsBackPerCodePoint) {
  const std::string text = "A\u00e9録音中";
  EXPECT_GT(width("録音中"), 0);
  const auto runs = measurer().fontRuns(text, {.pointSize = 10});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].begin, 0u);
  EXPECT_EQ(runs[0].end, 3u);
  EXPECT_EQ(runs[0].family, "DejaVu Sans");
  EXPECT_EQ(runs[1].begin, 3u);
  EXPECT_EQ(runs[1].end, text.size());
  EXPECT_EQ(runs[1].family, "Droid Sans Fallback");
  EXPECT_DOUBLE_EQ(runs[0].width + runs[1].width, width(text, {.pointSize = 10}));
  EXPECT_EQ(measurer().fontFamily({}), "DejaVu Sans, Droid Sans Fallback");
}

TEST_F(FreeTypeMeasurerTest, InvisibleCharactersTakeNoRoom) {
  EXPECT_DOUBLE_EQ(width("a\u200Db"), width("ab"));
  EXPECT_DOUBLE_EQ(width("a\u2764\uFE0F"), width("a\u2764"));
  EXPECT_DOUBLE_EQ(width("\xFF"), width("\uFFFD"));
}

TEST_F(FreeTypeMeasurerTest, FitCutsRealText) {
  const TextFont font{.pointSize = 17};
  const std::string title = "Interview with the mayor about the harbour";
  const FittedText fitted = measurer().fit(title, font, 120);
  EXPECT_TRUE(fitted.truncated);
  EXPECT_TRUE(fitted.text.ends_with("\u2026"));
  EXPECT_LE(fitted.width, 120);
  EXPECT_DOUBLE_EQ(fitted.width, width(fitted.text, font));
  // A width taken from an earlier measurement always fits again.
  const double full = width(title, font);
  EXPECT_EQ(measurer().fit(title, font, full), (FittedText{title, full, false}));
}

TEST(FreeTypeMeasurerOpen, MissingOrUnusableFilesAreErrors) {
  FontFiles missing = FontFiles::debian();
  missing.bold = "/nonexistent/DejaVuSans-Bold.ttf";
  const auto opened = FreeTypeMeasurer::open(missing);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().kind, FontError::Kind::missingFile);
  EXPECT_EQ(opened.error().path, missing.bold);
  EXPECT_EQ(opened.error().message(), "font file not found: /nonexistent/DejaVuSans-Bold.ttf");

  FontFiles notAFont = FontFiles::debian();
  notAFont.fallback = BRINDLEX_RESOURCES_DIR "/dynamic-type-sizes.tsv";
  const auto unusable = FreeTypeMeasurer::open(notAFont);
  ASSERT_FALSE(unusable);
  EXPECT_EQ(unusable.error().kind, FontError::Kind::unreadableFont);
  EXPECT_TRUE(unusable.error().message().starts_with("font file unusable: " + notAFont.fallback))
      << unusable.error().message();
}

TEST(FreeTypeMeasurerOpen, WorksWithoutAFallback) {
  FontFiles files = FontFiles::debian();
  files.fallback.clear();
  const auto opened = FreeTypeMeasurer::open(files);
  ASSERT_TRUE(opened) << opened.error().message();
  EXPECT_EQ(opened->fontFamily({}), "DejaVu Sans");
  EXPECT_GT(opened->measure("録", {}).width, 0);  // the missing-glyph box still takes room
}

}  // namespace
}  // namespace brindlex::host
