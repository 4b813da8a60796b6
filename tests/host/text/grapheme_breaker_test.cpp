#include "host/text/grapheme_breaker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
  // The same characters after a non-ASCII one, where ICU's rules decide, break the same way.
  std::vector<std::size_t> afterE{0};
  for (std::size_t i = 0; i < everyByte.size(); ++i) afterE.push_back(everyByte[i] + 2);
  EXPECT_EQ(graphemeBoundaries("\u00e9" + ascii), afterE);
  EXPECT_EQ(graphemeBoundaries("a\r\nb\n\rc"), (std::vector<std::size_t>{0, 1, 3, 4, 5, 6, 7}));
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
