/*
 * Checks which sequences of values fed to a hasher must end in the same hash and which must not.
 * Each test feeds separate hashers and compares only their final values, so no concrete hash value
 * is fixed here.
 */
#include "platform/core/hasher.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace platform {
namespace {

std::uint64_t hashTexts(std::initializer_list<std::string_view> texts) {
  Hasher hasher;
  for (const auto text : texts) hasher.combine(text);
  return hasher.finalize();
}

TEST(Hasher, TextFeedsAreUnambiguous) {
  // Both lists join to "abc", so the boundary between texts has to enter the hash too.
  EXPECT_NE(hashTexts({"ab", "c"}), hashTexts({"a", "bc"}));
  EXPECT_NE(hashTexts({"", "a"}), hashTexts({"a", ""}));
  // Even an empty text has to change the state.
  EXPECT_NE(hashTexts({"a"}), hashTexts({"a", ""}));
}

TEST(Hasher, SameFeedsGiveSameHashWithinTheProcess) {
  EXPECT_EQ(hashTexts({"recording", "x"}), hashTexts({"recording", "x"}));
}

TEST(Hasher, CanonicallyEquivalentTextsHashAlike) {
  // "é" precomposed (NFC) and as e + combining acute (NFD).
  EXPECT_EQ(hashTexts({"caf\u00e9"}), hashTexts({"cafe\u0301"}));
  EXPECT_NE(hashTexts({"caf\u00e9"}), hashTexts({"cafe"}));
}

TEST(Hasher, TypedFeedsDiffer) {
  Hasher zeroByte;
  zeroByte.combine(std::uint8_t{0});
  Hasher zeroWord;
  zeroWord.combine(std::uint64_t{0});
  // Both values are zero, so only the width of the feed can tell them apart.
  EXPECT_NE(zeroByte.finalize(), zeroWord.finalize());
}

TEST(Hasher, SignedZerosFeedZeroAndOtherDoublesTheirBits) {
  Hasher plus, minus, word;
  plus.combine(0.0);
  minus.combine(-0.0);
  word.combine(std::uint64_t{0});
  EXPECT_EQ(plus.finalize(), minus.finalize());
  EXPECT_EQ(plus.finalize(), word.finalize());
  Hasher one, oneBits;
  one.combine(1.0);
  // This is the IEEE 754 bit pattern of 1.0.
  oneBits.combine(std::uint64_t{0x3FF0000000000000});
  EXPECT_EQ(one.finalize(), oneBits.finalize());
}

}  // namespace
}  // namespace platform
