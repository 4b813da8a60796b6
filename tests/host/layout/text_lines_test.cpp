#include "host/layout/text_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/text/fixed_advance_measurer.hpp"

namespace brindlex::host {
namespace {

// 10-point font at half an em: every character is 5 wide.
const FixedAdvanceMeasurer measurer;
const TextFont font{10, FontWeight::regular, false};

TEST(TextLines, BreaksAtSpacesLineFeedsAndInsideOverlongWords) {
  struct Case {
    const char* text;
    ProposedLength width;
    int maxLines;
    std::vector<std::string> expected;
    bool truncated;
  };
  const Case cases[] = {
      {"one two three", 35.0, 0, {"one two", "three"}, false},
      {"one two three", 34.0, 0, {"one", "two", "three"}, false},
      {"one  two", 100.0, 0, {"one  two"}, false},
      {"one   two", 20.0, 0, {"one", "two"}, false},
      {"abcdefgh", 20.0, 0, {"abcd", "efgh"}, false},
      {"ab cdefghij", 20.0, 0, {"ab", "cdef", "ghij"}, false},
      {"first\nsecond", std::nullopt, 0, {"first", "second"}, false},
      {"first\r\nsecond", 100.0, 0, {"first", "second"}, false},
      {"a\n\nb", 100.0, 0, {"a", "", "b"}, false},
      {"one two three", std::nullopt, 0, {"one two three"}, false},
      {"one two three", unbounded, 0, {"one two three"}, false},
      // Limits: the last line kept holds the rest, cut with "…".
      {"one two three", 35.0, 1, {"one tw\xE2\x80\xA6"}, true},
      {"one two three four", 35.0, 2, {"one two", "three\xE2\x80\xA6"}, true},
      {"first\nsecond", std::nullopt, 1, {"first\xE2\x80\xA6"}, true},
      {"first\nsecond", 100.0, 1, {"first second"}, false},
      {"short", 100.0, 1, {"short"}, false},
      // One character a line at least, even where none fits.
      {"ab", 0.0, 0, {"a", "b"}, false},
      {"", 100.0, 0, {}, false},
  };
  for (const Case& c : cases) {
    const TextLines lines = breakLines(c.text, font, measurer, c.width, c.maxLines);
    EXPECT_EQ(lines.lines, c.expected) << c.text << " at " << c.width.value_or(-1);
    EXPECT_EQ(lines.truncated, c.truncated) << c.text;
    ASSERT_EQ(lines.widths.size(), lines.lines.size());
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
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
  const TextLines lines = breakLines(text, font, measurer, 20.0, 0);
  ASSERT_FALSE(lines.lines.empty());
  for (const std::string& line : lines.lines) {
    EXPECT_EQ(line.size() % 3, 0u) << "a line split an accented letter";
  }
}

}  // namespace
}  // namespace brindlex::host
