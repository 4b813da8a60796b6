/*
 * Checks the UTF-8 primitives: decoding one code point, appending one, and finding where a text
 * stops being well formed. Errors are reported through values, not exceptions: a replacement
 * character with a length to skip, or an offset.
 */
#include "platform/core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Utf8, DecodesWellFormedAndReplacesIllFormed) {
  struct Case {
    std::string text;
    char32_t value;
    std::size_t length;
    bool wellFormed;
  };
  // For ill-formed input the length covers the bytes that could still have begun a valid sequence.
  // E2 80 is such a beginning and counts 2, but after ED no A0 may follow, so only the ED counts.
  // Length 0 comes back at the end of the text, so a loop advancing by length must stop there
  // itself.
  const std::vector<Case> cases{
      {"A", U'A', 1, true},
      {"\u00e9", U'\u00e9', 2, true},
      {"\u2026", U'\u2026', 3, true},
      {"\U0001F600", U'\U0001F600', 4, true},
      {"\U0010FFFF", U'\U0010FFFF', 4, true},
      {"\x80", replacementCharacter, 1, false},              // lone continuation byte
      {"\xC0\xAF", replacementCharacter, 1, false},          // overlong
      {"\xE0\x9F\xBF", replacementCharacter, 1, false},      // overlong three-byte form
      {"\xED\xA0\x80", replacementCharacter, 1, false},      // surrogate
      {"\xF4\x90\x80\x80", replacementCharacter, 1, false},  // past U+10FFFF
      {"\xE2\x80", replacementCharacter, 2, false},          // cut short
      {"\xE2\x80(", replacementCharacter, 2, false},         // broken off by another character
      {"\xFF", replacementCharacter, 1, false},
      {"", 0, 0, false},  // nothing left to read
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
  appendUtf8(out, U'A');
  appendUtf8(out, U'\u00e9');
  appendUtf8(out, U'\u2026');
  appendUtf8(out, U'\U0001F600');
  // A surrogate and the number just past U+10FFFF each become one U+FFFD.
  appendUtf8(out, 0xD800);
  appendUtf8(out, 0x110000);
  EXPECT_EQ(out, "A\u00e9\u2026\U0001F600\uFFFD\uFFFD");
}

TEST(Utf8, FindsTheFirstIllFormedByte) {
  struct Case {
    std::string text;
    std::size_t offset;
  };
  // A well-formed text gives its own size, as in the 30-byte second case. Otherwise the offset is
  // where the broken sequence starts: 24 is the C3, not the "(" after it.
  const std::vector<Case> cases{
      {"", 0},
      {"plain ascii longer than a word", 30},
      {"Saving\u2026 \U0001F600", 14},
      {"ascii words first, then \xC3(", 24},
      {"\xFF", 0},
      {"12345678\xE2\x80", 8},  // cut short at the very end, after a whole word of ASCII
      {"1234567\xED\xA0\x80", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(firstIllFormedUtf8(c.text), c.offset) << c.text;
}

}  // namespace
}  // namespace platform
