// Drawn text as a browser gets it: the paragraph direction on each line, placed from the line's
// start, and fallback runs naming their own font so the browser takes the same face.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/geometry/rounded_number.hpp"
#include "host/layout/layout.hpp"
#include "host/render/layout_drawing.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/view/views.hpp"
#include "tests/support/svg_document.hpp"

namespace brindlex::host {
namespace {

using platform::Text;
using testing_support::SvgElement;

class TextDrawing : public testing::Test {
 protected:
  // Once SetUp has skipped, gtest doesn't run the test body, so the tests may dereference
  // measurer_ without a check.
  void SetUp() override {
    auto opened = FreeTypeMeasurer::open();
    if (!opened) GTEST_SKIP() << opened.error().message();
    measurer_.emplace(std::move(*opened));
  }

  // The one text element drawn for `view` laid out 200 points wide, with its layout.
  SvgElement drawn(const platform::View& view, LayoutResult& result) {
    // The options refer to the fixture's measurer, so layout and the width checks in the tests use
    // the same fonts.
    const LayoutOptions options{.measurer = *measurer_};
    result = layout(view, {200, 100}, options);
    SvgWriter svg(200, 100);
    drawLayout(svg, result);
    auto parsed = testing_support::parseSvg(std::move(svg).finish());
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns void;
    // the guard after it keeps an empty result from being dereferenced.
    EXPECT_TRUE(parsed.has_value());
    if (!parsed) return {};
    const auto texts = parsed->named("text");
    EXPECT_EQ(texts.size(), 1u);
    return texts.empty() ? SvgElement{} : *texts.front();
  }

  std::optional<FreeTypeMeasurer> measurer_;
};

TEST_F(TextDrawing, ARightToLeftLineStartsAtItsRightEdge) {
  LayoutResult result;
  const SvgElement text =
      drawn(Text::verbatim("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD").lineLimit(1), result);
  const auto& line = std::get<TextDraw>(result.commands.front()).lines.front();
  EXPECT_EQ(line.direction, TextDirection::rightToLeft);
  EXPECT_EQ(text.attribute("direction"), "rtl");
  const double frameX = std::get<TextDraw>(result.commands.front()).frame.x;
  EXPECT_EQ(text.attribute("x"), formatNumber(frameX + line.width, 2));
  EXPECT_EQ(text.attribute("data-width"), formatNumber(line.width, 2));

  // This replaces result, so the reference line above no longer points at a live command; from
  // here on only the new result is read.
  const SvgElement latin = drawn(Text::verbatim("Standup").lineLimit(1), result);
  EXPECT_EQ(latin.attribute("direction"), std::nullopt);
  EXPECT_EQ(latin.attribute("x"), formatNumber(std::get<TextDraw>(result.commands.front()).frame.x, 2));
}

TEST_F(TextDrawing, FallbackRunsNameTheirFontFirst) {
  LayoutResult result;
  const SvgElement text = drawn(Text::verbatim("Team \U0001F600 \u9332\u97F3").lineLimit(1), result);
  // The whole element lists the primary font first, then the fallbacks.
  EXPECT_EQ(text.attribute("font-family"), "DejaVu Sans, Droid Sans Fallback, Noto Color Emoji");
  // One space follows Team and the other stood between the emoji and the ideographs; they meet
  // once the spans are taken out.
  EXPECT_EQ(text.text, "Team  ");  // what the primary draws stays outside the spans
  ASSERT_EQ(text.children.size(), 2u);
  // A span moves its own font to the front and keeps the other two in their order.
  EXPECT_EQ(text.children[0].attribute("font-family"), "Noto Color Emoji, DejaVu Sans, Droid Sans Fallback");
  EXPECT_EQ(text.children[0].text, "\U0001F600");
  EXPECT_EQ(text.children[1].attribute("font-family"), "Droid Sans Fallback, DejaVu Sans, Noto Color Emoji");
  EXPECT_EQ(text.children[1].text, "\u9332\u97F3");
}

TEST_F(TextDrawing, WhatNoFontDrawsIsMeasuredAndDrawnAsAReplacement) {
  LayoutResult result;
  const SvgElement text = drawn(Text::verbatim("a\U0010FFFDb").lineLimit(1), result);
  EXPECT_EQ(text.text, "a\uFFFDb");
  // The layout must reserve the width of the replacement, not of the character it stands in for,
  // or the text after it would be misplaced.
  EXPECT_EQ(std::get<TextDraw>(result.commands.front()).lines.front().width, measurer_->measure("a\uFFFDb", {}).width);
}

}  // namespace
}  // namespace brindlex::host
