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
  const auto broken = graphemeBoundaries("a\xFF\xFE" "b");
  EXPECT_EQ(broken.front(), 0u);
  EXPECT_EQ(broken.back(), 4u);
  EXPECT_TRUE(std::is_sorted(broken.begin(), broken.end()));
}

}  // namespace
}  // namespace brindlex::host
