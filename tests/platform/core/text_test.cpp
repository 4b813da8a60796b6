/*
 * Checks text comparison by Unicode canonical equivalence, the normal form behind it, and the
 * validation of UTF-8 and ASCII. Texts that differ only in how accents are composed or ordered
 * count as equal, while case and compatibility variants stay distinct. Bytes that aren't UTF-8 are
 * kept as they are.
 */
#include "platform/core/text.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Text, EqualityUnderCanonicalEquivalence) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  const Case cases[] = {
      {"", "", true},
      {"Paused", "Paused", true},
      {"Paused", "paused", false},
      {"caf\u00e9", "cafe\u0301", true},         // NFC against NFD
      {"\u1e69", "s\u0323\u0307", true},         // combining marks reordered
      {"s\u0307\u0323", "s\u0323\u0307", true},  // canonical ordering of marks
      {"\u212b", "\u00c5", true},                // ANGSTROM SIGN is canonically A-ring
      {"\ufb01", "fi", false},                   // a compatibility ligature is not canonical
      {"Saving\u2026", "Saving...", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textEquals(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    // Equality has to be symmetric, so each pair is also compared the other way round.
    EXPECT_EQ(textEquals(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

TEST(Text, CanonicalFormIsNfcAndLeavesIllFormedBytesAlone) {
  EXPECT_EQ(canonicalForm("cafe\u0301"), "caf\u00e9");
  EXPECT_EQ(canonicalForm("plain"), "plain");
  // C3 announces a two-byte sequence, but "(" is no continuation byte. Such text can't be
  // normalised and has to come back byte for byte.
  const std::string illFormed = "a\xC3(b";
  EXPECT_EQ(canonicalForm(illFormed), illFormed);
  EXPECT_TRUE(textEquals(illFormed, illFormed));
}

TEST(Text, Utf8Validation) {
  EXPECT_TRUE(isValidUtf8("Saving\u2026"));
  EXPECT_TRUE(isValidUtf8("\xF0\x9F\x8E\x99"));
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_FALSE(isValidUtf8("\xE2\x80"));          // cut short
  EXPECT_TRUE(isAscii("abc"));
  EXPECT_FALSE(isAscii("\u00b7"));
}

}  // namespace
}  // namespace platform
