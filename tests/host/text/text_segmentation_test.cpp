// How a line is cut up before it is shaped: its paragraph direction, where it may break, its
// items (bidi level, script, font) and which characters ask to be emoji.
#include <gtest/gtest.h>
#include <unicode/uscript.h>

#include <optional>
#include <string>
#include <vector>

#include "host/text/emoji_presentation.hpp"
#include "host/text/grapheme_breaker.hpp"
#include "host/text/line_breaker.hpp"
#include "host/text/shaped_text_cache.hpp"
#include "host/text/text_direction.hpp"
#include "host/text/text_items.hpp"

namespace brindlex::host {
namespace {

TEST(ParagraphDirection, IsThatOfTheFirstStrongCharacter) {
  const TextDirection ltr = TextDirection::leftToRight;
  const TextDirection rtl = TextDirection::rightToLeft;
  struct Case {
    const char* text;
    TextDirection expected;
  };
  const Case cases[] = {
      {"", ltr},
      {"Standup", ltr},
      {"12:34 \u2026", ltr},                               // nothing strong
      {"\u05E9\u05DC\u05D5\u05DD abc", rtl},               // Hebrew first
      {"abc \u05E9\u05DC\u05D5\u05DD", ltr},               // Latin first
      {"2024 \u0645\u0642\u0627\u0628\u0644\u0629", rtl},  // digits are weak
      {"\u200F12", rtl},                                   // a right-to-left mark is strong
      {"\u2066\u05E9\u05DC\u05D5\u05DD\u2069 abc", ltr},   // what an isolate holds doesn't count
      {"\u2067abc\u2069 \u05E9", rtl},
      {"\u2067abc", ltr},    // an isolate left open holds the rest
      {"123\n\u05E9", ltr},  // the paragraph ends at the line feed
  };
  for (const Case& c : cases) EXPECT_EQ(paragraphDirection(c.text), c.expected) << c.text;
  EXPECT_EQ(cssName(rtl), "rtl");
  EXPECT_EQ(cssName(ltr), "ltr");
}

TEST(LineBreaker, FollowsUnicodeLineBreakingRules) {
  struct Case {
    std::string text;
    std::vector<std::size_t> breaks;
  };
  const std::vector<Case> cases{
      {"", {0}},
      {"one two", {0, 4, 7}},
      {"one   two", {0, 6, 9}},              // the spaces stay with the line before
      {"well-known", {0, 5, 10}},            // after a hyphen
      {"don't", {0, 5}},                     // never inside a word
      {"\u5E02\u9577\u6E2F", {0, 3, 6, 9}},  // between ideographs
      {"Hello, world", {0, 7, 12}},
      {"(a) b", {0, 4, 5}},  // not after an opening bracket
      {"\u0645\u0639 \u0627\u0644\u0639", {0, 5, 11}},
      // Thai and Khmer write no spaces between words: ICU's dictionaries find them.
      {"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", {0, 12, 21}},  // phasa | thai
      {"\u1781\u17D2\u1789\u17BB\u17C6\u179F\u17D2\u179A\u17A1\u17B6\u1789\u17CB", {0, 15, 36}},
  };
  LineBreaker breaker;
  for (const Case& c : cases) EXPECT_EQ(breaker.opportunities(c.text), c.breaks) << c.text;
}

// One font for ASCII, another for everything else; spaces draw nothing in this test's eyes.
std::optional<std::size_t> asciiOrNot(std::string_view cluster) {
  if (cluster == " ") return std::nullopt;
  return static_cast<unsigned char>(cluster.front()) < 0x80 ? 0 : 1;
}

std::vector<TextItem> items(std::string_view text, const FaceChooser& chooser) {
  const std::vector<std::size_t> clusters = graphemeBoundaries(text);
  return itemize(text, clusters, chooser);
}

TEST(TextItems, SplitByBidiLevelScriptAndFont) {
  const auto sameFont = [](std::string_view) { return std::optional<std::size_t>(0); };
  EXPECT_TRUE(items("", sameFont).empty());
  EXPECT_EQ(items("Standup", sameFont), (std::vector<TextItem>{{0, 7, 0, USCRIPT_LATIN, 0}}));

  // Latin, then Hebrew one level up, then digits two levels up; the spaces go with what they follow.
  const std::string mixed = "abc \u05E9\u05DC\u05D5\u05DD 123";
  EXPECT_EQ(items(mixed, sameFont),
            (std::vector<TextItem>{
                {0, 4, 0, USCRIPT_LATIN, 0}, {4, 13, 1, USCRIPT_HEBREW, 0}, {13, 16, 2, USCRIPT_HEBREW, 0}}));
  // A right-to-left paragraph keeps its Latin word at level 2.
  const std::string arabic = "\u0645\u0639 Call";
  EXPECT_EQ(items(arabic, sameFont),
            (std::vector<TextItem>{{0, 5, 1, USCRIPT_ARABIC, 0}, {5, 9, 2, USCRIPT_LATIN, 0}}));
  // Greek and Latin in one font are still two scripts, shaped apart.
  EXPECT_EQ(items("ab\u03B1\u03B2", sameFont),
            (std::vector<TextItem>{{0, 2, 0, USCRIPT_LATIN, 0}, {2, 6, 0, USCRIPT_GREEK, 0}}));
}

TEST(TextItems, FontChangesSplitAndInvisibleCharactersJoinTheirNeighbours) {
  const std::string text = " a \u5E02\u9577 b";
  EXPECT_EQ(
      items(text, asciiOrNot),
      (std::vector<TextItem>{{0, 3, 0, USCRIPT_LATIN, 0}, {3, 10, 0, USCRIPT_HAN, 1}, {10, 11, 0, USCRIPT_LATIN, 0}}));
  // An emoji sequence with its skin tone and joiner is one cluster: one item, never split.
  const std::string wave = "hi \U0001F44B\U0001F3FD\u200D";
  const auto found = items(wave, asciiOrNot);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].begin, 3u);
  EXPECT_EQ(found[1].end, wave.size());
}

TEST(EmojiPresentation, WhatAsksToBeAnEmoji) {
  struct Case {
    const char* cluster;
    bool emoji;
  };
  const Case cases[] = {
      {"a", false},
      {"1", false},
      {"1\uFE0F\u20E3", true},  // keycap
      {"#\uFE0F\u20E3", true},
      {"\u2764", false},               // text by default
      {"\u2764\uFE0F", true},          // unless asked
      {"\U0001F600", true},            // emoji by default
      {"\U0001F600\uFE0E", false},     // unless asked to be text
      {"\U0001F44D\U0001F3FD", true},  // a skin tone
      {"\U0001F1EB\U0001F1F7", true},  // a flag
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467", true},
      {"\u00A9", false},  // the copyright sign stays text
      {"\u05E9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(asksForEmoji(c.cluster), c.emoji) << c.cluster;
  EXPECT_TRUE(isDefaultIgnorable(0x200D));
  EXPECT_TRUE(isDefaultIgnorable(0xFE0F));
  EXPECT_TRUE(isDefaultIgnorable(0x202E));
  EXPECT_FALSE(isDefaultIgnorable(U'a'));
  EXPECT_FALSE(isDefaultIgnorable(0x0301));  // a combining mark draws
}

// Fitted texts are kept per width: one text cut at two widths is two answers, and -0 is 0.
TEST(TextCache, KeepsTheAnswerAtEachWidthApart) {
  TextCache<FittedText> cache;
  const TextFont font{.pointSize = 17};
  (void)cache.insert("Weekly standup", font, {"Weekly\u2026", 50, true}, 50);
  (void)cache.insert("Weekly standup", font, {"Weekly standup", 90, false}, 100);
  (void)cache.insert("Weekly standup", font, {"", 0, true}, 0);
  ASSERT_NE(cache.find("Weekly standup", font, 50), nullptr);
  EXPECT_EQ(cache.find("Weekly standup", font, 50)->text, "Weekly\u2026");
  EXPECT_EQ(cache.find("Weekly standup", font, 100)->text, "Weekly standup");
  EXPECT_EQ(cache.find("Weekly standup", font, 60), nullptr);
  EXPECT_EQ(cache.find("Weekly standup", {.pointSize = 20}, 50), nullptr);
  ASSERT_NE(cache.find("Weekly standup", font, -0.0), nullptr);
  EXPECT_TRUE(cache.find("Weekly standup", font, -0.0)->truncated);
}

TEST(ShapedTextCache, KeepsWhatIsUsedAndStaysBounded) {
  ShapedTextCache cache(2);
  const TextFont font{.pointSize = 17};
  const auto width = [&](std::string_view text) -> std::optional<double> {
    const ShapedText* found = cache.find(text, font);
    return found ? std::optional(found->width) : std::nullopt;
  };
  (void)cache.insert("a", font, {1, {}});
  (void)cache.insert("b", font, {2, {}});
  (void)cache.insert("c", font, {3, {}});  // a and b become the older generation
  EXPECT_EQ(width("a"), 1);                // used again: it moves up
  (void)cache.insert("d", font, {4, {}});  // c and a become the older generation; b goes
  EXPECT_EQ(width("b"), std::nullopt);
  EXPECT_EQ(width("a"), 1);
  EXPECT_EQ(width("d"), 4);
  EXPECT_EQ(cache.find("d", {.pointSize = 18}), nullptr);  // the font is part of the key
  for (int i = 0; i < 100; ++i) (void)cache.insert(std::to_string(i), font, {});
  EXPECT_LE(cache.size(), 4u);
}

}  // namespace
}  // namespace brindlex::host
