#include "host/text/grapheme_breaker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/text/icu_break_iterator.hpp"
#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

TEST(GraphemeBreaker, KeepsCombinedCharactersWhole) {
  EXPECT_EQ(graphemeBoundaries(""), (std::vector<std::size_t>{0}));
  EXPECT_EQ(graphemeBoundaries("ab"), (std::vector<std::size_t>{0, 1, 2}));
  // e + combining acute, twice: two characters of three bytes each.
  EXPECT_EQ(graphemeBoundaries("e\u0301e\u0301"), (std::vector<std::size_t>{0, 3, 6}));
  // A regional-indicator flag is one character of two code points.
  EXPECT_EQ(graphemeBoundaries("\U0001F1EF\U0001F1F5!"), (std::vector<std::size_t>{0, 8, 9}));
  // Ill-formed bytes still give ascending boundaries ending at the end.
  const auto broken = graphemeBoundaries(
      "a\xFF\xFE"
      "b");
  EXPECT_EQ(broken.front(), 0u);
  EXPECT_EQ(broken.back(), 4u);
  EXPECT_TRUE(std::is_sorted(broken.begin(), broken.end()));
}

TEST(GraphemeBreaker, AsciiBreaksAtEveryByteButCrLf) {
  std::string ascii;
  for (int c = 0; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
  std::vector<std::size_t> everyByte(ascii.size() + 1);
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = i;
  EXPECT_EQ(graphemeBoundaries(ascii), everyByte);
  // The same characters after a Devanagari letter, where ICU's rules decide, break the same way.
  std::vector<std::size_t> afterKa{0};
  for (std::size_t i = 0; i < everyByte.size(); ++i) afterKa.push_back(everyByte[i] + 3);
  EXPECT_EQ(graphemeBoundaries("\u0915" + ascii), afterKa);
  EXPECT_EQ(graphemeBoundaries("a\r\nb\n\rc"), (std::vector<std::size_t>{0, 1, 3, 4, 5, 6, 7}));
}

// Latin, IPA, spacing modifier letters and General Punctuation are found without ICU: every code
// point of theirs a character of its own, as ICU's rules have it, wherever it stands among them.
TEST(GraphemeBreaker, IndependentCodePointsBreakAsIcuDoes) {
  std::vector<std::string> characters;
  for (char32_t c = 1; c < 0x2070; c = c == 0x2FF ? 0x2000 : c + 1) {
    if (c == 0x200C || c == 0x200D) continue;  // the joiners, which join
    std::string encoded;
    platform::appendUtf8(encoded, c);
    characters.push_back(encoded);
  }
  const auto joined = [&](std::string_view between) {
    std::string text;
    for (const std::string& character : characters) text += character + std::string(between);
    return text;
  };
  std::vector<std::string> texts{joined(""), joined("\r\n"), joined("\u2026"), joined("\u00a9")};
  std::ranges::reverse(characters);
  texts.push_back(joined(""));
  texts.push_back(joined("\r"));
  for (const std::string& text : texts) {
    IcuBreakIterator icu(IcuBreakIterator::Kind::character);
    EXPECT_EQ(graphemeBoundaries(text), icu.boundaries(text));
  }
  // Beside a joiner, a mark or a flag they are ICU's to break.
  const std::vector<std::pair<std::string, std::vector<std::size_t>>> joining{
      {"\u00a9\u200d\u00ae", {0, 7}},
      {"a\u200cb", {0, 4, 5}},
      {"\u2026\u0301x", {0, 5, 6}},
      {"\u00b7\U0001F1EF\U0001F1F5", {0, 2, 10}},
  };
  for (const auto& [text, expected] : joining) EXPECT_EQ(graphemeBoundaries(text), expected) << text;
}

TEST(GraphemeBreaker, OneBreakerServesTextAfterText) {
  GraphemeBreaker breaker;
  const std::string first = "e\u0301 first";
  EXPECT_EQ(breaker.boundaries(first).size(), 8u);
  {
    // The text the iterator last saw is gone before the next question.
    const std::string gone = "\U0001F1EF\U0001F1F5 gone";
    EXPECT_EQ(breaker.boundaries(gone), (std::vector<std::size_t>{0, 8, 9, 10, 11, 12, 13}));
  }
  GraphemeBreaker copied = breaker;  // opens its own iterator
  EXPECT_EQ(copied.boundaries("a\u0301b"), (std::vector<std::size_t>{0, 3, 4}));
  EXPECT_EQ(breaker.boundaries(""), (std::vector<std::size_t>{0}));
  EXPECT_EQ(breaker.boundaries("e\u0301e\u0301"), (std::vector<std::size_t>{0, 3, 6}));
}

}  // namespace
}  // namespace brindlex::host
