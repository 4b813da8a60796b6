#include "host/text/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlex::host {
namespace {

TEST(Utf8, DecodesWellFormedAndReplacesIllFormed) {
  struct Case {
    std::string text;
    char32_t value;
    std::size_t length;
    bool wellFormed;
  };
  const std::vector<Case> cases{
      {"A", U'A', 1, true},
      {"\u00e9", U'\u00e9', 2, true},
      {"\u2026", U'\u2026', 3, true},
      {"\U0001F600", U'\U0001F600', 4, true},
      {"\x80", replacementCharacter, 1, false},          // lone continuation byte
      {"\xC0\xAF", replacementCharacter, 1, false},      // overlong
      {"\xED\xA0\x80", replacementCharacter, 1, false},  // surrogate
      {"\xF4\x90\x80\x80", replacementCharacter, 1, false},  // past U+10FFFF
      {"\xE2\x80", replacementCharacter, 2, false},      // cut short
      {"\xFF", replacementCharacter, 1, false},
  };
  for (const Case& c : cases) {
    const DecodedCodePoint decoded = decodeUtf8(c.text, 0);
    EXPECT_EQ(decoded.value, c.value) << c.text;
    EXPECT_EQ(decoded.length, c.length) << c.text;
    EXPECT_EQ(decoded.wellFormed, c.wellFormed) << c.text;
  }
}

TEST(Utf8, EncodesAndRefusesSurrogates) {
  std::string out;
  appendUtf8(out, U'\u00e9');
  appendUtf8(out, U'\U0001F600');
  appendUtf8(out, 0xD800);
  EXPECT_EQ(out, "\u00e9\U0001F600\uFFFD");
}

TEST(Utf8, GraphemeBoundariesKeepCombinedCharactersWhole) {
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
