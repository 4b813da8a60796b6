/*
 * Checks how breakLines splits a text into lines for a proposed width and a line limit. Most tests
 * measure with a fixed advance, so an expected break can be worked out by counting characters; the
 * last one wraps with real fonts and checks properties instead of exact lines. The result is read
 * as parallel lists, with a width for each line, while the list of directions stays empty when the
 * whole text runs left to right. The tests share only constants, so they can run in any order.
 */
#include "host/layout/text_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/text/fixed_advance_measurer.hpp"
#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {
namespace {

// 10-point font at half an em: every character is 5 wide.
const FixedAdvanceMeasurer measurer;
const TextFont font{10, FontWeight::regular, false};

ProposedLength width(double points) { return ProposedLength::finite(points); }
constexpr LineLimit anyNumber = LineLimit::none();

TEST(TextLines, BreaksAtSpacesLineFeedsAndInsideOverlongWords) {
  struct Case {
    const char* text;
    ProposedLength width;
    LineLimit limit;
    std::vector<std::string> expected;
    bool truncated;
  };
  // A line may fill its width exactly: "one two" is 7 characters, 35 points, so it stays whole at
  // 35 and splits at 34. Spaces go where a line breaks but stay inside one. The "…" counts as a
  // character, so "one tw…" is 35 again. "three…" is 30 and has room for one more, but that would
  // be the space before "four", which isn't kept. A line feed past the limit becomes a space:
  // "first second" takes 60 of 100 points, so nothing is truncated.
  const Case cases[] = {
      {"one two three", width(35.0), anyNumber, {"one two", "three"}, false},
      {"one two three", width(34.0), anyNumber, {"one", "two", "three"}, false},
      {"one  two", width(100.0), anyNumber, {"one  two"}, false},
      {"one   two", width(20.0), anyNumber, {"one", "two"}, false},
      {"abcdefgh", width(20.0), anyNumber, {"abcd", "efgh"}, false},
      {"ab cdefghij", width(20.0), anyNumber, {"ab", "cdef", "ghij"}, false},
      {"first\nsecond", ProposedLength::unspecified(), anyNumber, {"first", "second"}, false},
      {"first\r\nsecond", width(100.0), anyNumber, {"first", "second"}, false},
      {"a\n\nb", width(100.0), anyNumber, {"a", "", "b"}, false},
      {"one two three", ProposedLength::unspecified(), anyNumber, {"one two three"}, false},
      {"one two three", ProposedLength::infinite(), anyNumber, {"one two three"}, false},
      // Limits: the last line kept holds the rest, cut with "…".
      {"one two three", width(35.0), LineLimit::atMost(1), {"one tw\xE2\x80\xA6"}, true},
      {"one two three four", width(35.0), LineLimit::atMost(2), {"one two", "three\xE2\x80\xA6"}, true},
      {"first\nsecond", ProposedLength::unspecified(), LineLimit::atMost(1), {"first\xE2\x80\xA6"}, true},
      {"first\nsecond", width(100.0), LineLimit::atMost(1), {"first second"}, false},
      {"short", width(100.0), LineLimit::atMost(1), {"short"}, false},
      // One character a line at least, even where none fits.
      {"ab", width(0.0), anyNumber, {"a", "b"}, false},
      {"", width(100.0), anyNumber, {}, false},
  };
  for (const Case& c : cases) {
    const TextLines lines = breakLines(c.text, font, measurer, c.width, c.limit);
    EXPECT_EQ(lines.lines, c.expected) << c.text << " at " << c.width.pointsOr(-1);
    EXPECT_EQ(lines.truncated, c.truncated) << c.text;
    // Ends the test on a mismatch, since the loop below indexes the widths by line and would read
    // past a shorter list.
    ASSERT_EQ(lines.widths.size(), lines.lines.size());
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
      // The width belongs to the text as finally cut, without the spaces dropped at a break and
      // with any "…": "three…" must report 30.
      EXPECT_EQ(lines.widths[i], measurer.measure(lines.lines[i], font).width) << c.text;
    }
  }
}

TEST(TextLines, CutsOnlyBetweenUserPerceivedCharacters) {
  // "e" with a combining acute accent is one character of two code points.
  const std::string text =
      "e\xCC\x81"
      "e\xCC\x81"
      "e\xCC\x81";
  const TextLines lines = breakLines(text, font, measurer, width(20.0), anyNumber);
  // With no lines at all the loop below would check nothing and pass.
  ASSERT_FALSE(lines.lines.empty());
  for (const std::string& line : lines.lines) {
    // The letter takes one byte and its accent two, so a line of whole characters has a multiple
    // of three bytes, and a cut inside one leaves a remainder.
    EXPECT_EQ(line.size() % 3, 0u) << "a line split an accented letter";
  }
}

TEST(TextLines, BreakWhereUnicodeAllows) {
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> expected;
  };
  // Widths here are counts of characters times 5. "ab" with its space and one ideograph is exactly
  // 20, so the break falls after that ideograph. "well-known" would need 50 of the 30 points,
  // while "well-" and "known" take 25 each. "(a)" fills its 15 points exactly.
  const Case cases[] = {
      // Between ideographs, which have no spaces.
      {"\u5E02\u9577\u6E2F\u6E7E\u9332\u97F3\u4E2D", 20, {"\u5E02\u9577\u6E2F\u6E7E", "\u9332\u97F3\u4E2D"}},
      {"ab \u5E02\u9577\u6E2F\u6E7E", 20, {"ab \u5E02", "\u9577\u6E2F\u6E7E"}},
      // After a hyphen, and never inside a word while a break is at hand.
      {"well-known words", 30, {"well-", "known", "words"}},
      {"don't stop", 30, {"don't", "stop"}},
      // Punctuation stays with its word.
      {"Hello, world", 35, {"Hello,", "world"}},
      {"(a) b", 15, {"(a)", "b"}},
      // Arabic breaks at its spaces too.
      {"\u0645\u0639 \u0627\u0644\u0639", 15, {"\u0645\u0639", "\u0627\u0644\u0639"}},
  };
  for (const Case& c : cases) {
    const TextLines lines = breakLines(c.text, font, measurer, width(c.width), anyNumber);
    EXPECT_EQ(lines.lines, c.expected) << c.text;
    // Inside this loop `width` is a line's measured width and hides the helper function of that
    // name.
    for (const double width : lines.widths) EXPECT_LE(width, c.width) << c.text;
  }
}

TEST(TextLines, EachLineRunsInItsParagraphsDirection) {
  const auto rtl = TextDirection::rightToLeft;
  const auto ltr = TextDirection::leftToRight;
  const TextLines lines =
      breakLines("\u05E9\u05DC\u05D5\u05DD abc\nabc \u05E9", font, measurer, width(30.0), anyNumber);
  // The first paragraph is 8 characters, 40 points, and has to wrap at 30; the second is 25 and
  // fits. "abc" on a line of its own still runs right to left, because direction is settled for
  // the paragraph, which starts with a Hebrew letter, and not for each line.
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"\u05E9\u05DC\u05D5\u05DD", "abc", "abc \u05E9"}));
  EXPECT_EQ(lines.directions, (std::vector<TextDirection>{rtl, rtl, ltr}));
  EXPECT_EQ(lines.direction(2), ltr);
  EXPECT_TRUE(breakLines("abc def", font, measurer, width(20.0), anyNumber).directions.empty());  // all left to right

  // Cut on one line, a right-to-left title keeps its logical start and ends in "…", which its
  // direction draws on the left.
  const TextLines cut = breakLines("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", font, measurer, width(30.0),
                                   LineLimit::atMost(1));
  // Five characters and the "…" would fill the 30 points, but the fifth is the space between the
  // words, so the line ends after the first word.
  EXPECT_EQ(cut.lines, (std::vector<std::string>{"\u05E9\u05DC\u05D5\u05DD\u2026"}));
  EXPECT_EQ(cut.directions, (std::vector<TextDirection>{rtl}));
  EXPECT_TRUE(cut.truncated);
}

TEST(TextLines, RealFontsWrapEveryScriptWithinTheWidth) {
  auto opened = FreeTypeMeasurer::open();
  // Without fonts to open there is nothing to measure with, so the test is skipped and not failed;
  // `opened` may be dereferenced only after this check.
  if (!opened) GTEST_SKIP() << opened.error().message();
  const TextFont body{.pointSize = 15};
  const std::string texts[] = {
      "\u5E02\u9577\u3078\u306E\u30A4\u30F3\u30BF\u30D3\u30E5\u30FC\u9332\u97F3\u3001\u6E2F\u3068\u30D5\u30A7\u30EA"
      "\u30FC",
      "\u0645\u0642\u0627\u0628\u0644\u0629 \u0645\u0639 \u0627\u0644\u0639\u0645\u062F\u0629 \u062D\u0648\u0644 "
      "\u0627\u0644\u0645\u064A\u0646\u0627\u0621",
      "Stand-up \U0001F44B\U0001F3FD with the team \U0001F468\u200D\U0001F469\u200D\U0001F467 today",
  };
  for (const std::string& text : texts) {
    const TextLines lines = breakLines(text, body, *opened, width(90.0), anyNumber);
    // Proves that the text really wrapped; a single line would leave the breaks untested.
    ASSERT_GT(lines.lines.size(), 1u) << text;
    std::string joined;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
      EXPECT_LE(lines.widths[i], 90.0) << lines.lines[i];
      EXPECT_DOUBLE_EQ(lines.widths[i], opened->measure(lines.lines[i], body).width);
      joined += lines.lines[i];
    }
    // Nothing is lost but the spaces a break swallows, and no cluster is split.
    std::string spaceless = text;
    // Spaces inside a line survive and those at a break don't, so they are taken out of both sides
    // before comparing.
    std::erase(spaceless, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, spaceless);
  }
}

}  // namespace
}  // namespace brindlex::host
