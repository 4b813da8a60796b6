#include "host/text/freetype_measurer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/build_paths.hpp"

namespace brindlex::host {
namespace {

class FreeTypeMeasurerTest : public testing::Test {
 protected:
  void SetUp() override {
    auto opened = FreeTypeMeasurer::open();
    ASSERT_TRUE(opened) << opened.error().message();
    measurer_.emplace(std::move(*opened));
  }
  [[nodiscard]] const FreeTypeMeasurer& measurer() const { return *measurer_; }
  [[nodiscard]] double width(std::string_view text, TextFont font = {}) const {
    return measurer().measure(text, font).width;
  }
  // Each user-perceived character measured alone: no kerning, ligatures or joining between them.
  [[nodiscard]] double unshapedWidth(std::string_view text, TextFont font = {}) const {
    const std::vector<std::size_t> bounds = measurer().characterBoundaries(text);
    double sum = 0;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
      sum += width(text.substr(bounds[i], bounds[i + 1] - bounds[i]), font);
    return sum;
  }
  [[nodiscard]] std::vector<std::string> families(std::string_view text, TextFont font = {}) const {
    std::vector<std::string> found;
    for (const FontRun& run : measurer().fontRuns(text, font)) found.emplace_back(run.family);
    return found;
  }

 private:
  std::optional<FreeTypeMeasurer> measurer_;
};

TEST_F(FreeTypeMeasurerTest, ShapingKernsJoinsAndLigates) {
  // Known advances of DejaVu Sans at 17 pt, as a browser drawing it measures them.
  EXPECT_NEAR(width("WAVE AVATAR"), 118.10, 0.05);
  EXPECT_NEAR(width("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"), 89.68, 0.05);
  // A kerned pair is narrower than its two glyphs alone.
  EXPECT_LT(width("AV"), width("A") + width("V") - 1);
  EXPECT_LT(width("Ty Yo Va"), unshapedWidth("Ty Yo Va") - 2);
  // Joined Arabic letters are narrower than their isolated forms.
  const std::string arabic = "\u0627\u0644\u0639\u0631\u0628\u064A\u0629";  // al-arabiya
  EXPECT_LT(width(arabic), 0.9 * unshapedWidth(arabic));
  // A mark stacks on its letter and adds nothing.
  EXPECT_NEAR(width("e\u0301"), width("e"), 0.01);
  // Hebrew has no joining: shaped or not, the same.
  EXPECT_NEAR(width("\u05E9\u05DC\u05D5\u05DD"), unshapedWidth("\u05E9\u05DC\u05D5\u05DD"), 0.01);
}

TEST_F(FreeTypeMeasurerTest, AnEmojiSequenceIsOneClusterDrawnInColour) {
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // man, woman, girl joined
  EXPECT_EQ(measurer().characterBoundaries(family), (std::vector<std::size_t>{0, family.size()}));
  const double one = width("\U0001F600");
  EXPECT_GT(one, 0);
  EXPECT_DOUBLE_EQ(width(family), one);
  EXPECT_DOUBLE_EQ(width("\U0001F44D\U0001F3FD"), one);  // thumbs up, medium skin tone
  EXPECT_EQ(families(family), (std::vector<std::string>{"Noto Color Emoji"}));
  // A bitmap font advances by whole pixels, as a browser draws it.
  EXPECT_DOUBLE_EQ(one, 21);
  EXPECT_DOUBLE_EQ(width("\U0001F600", {.pointSize = 15}), 19);
}

TEST_F(FreeTypeMeasurerTest, EachCharacterTakesTheFirstFontOfTheChainThatHasIt) {
  struct Case {
    std::string text;
    std::vector<std::string> families;
  };
  const std::string dejavu = "DejaVu Sans";
  const std::string cjk = "Droid Sans Fallback";
  const std::string emoji = "Noto Color Emoji";
  const std::vector<Case> cases{
      {"Recording", {dejavu}},
      {"A\u00e9\u9332\u97F3\u4E2D", {dejavu, cjk}},
      {"\u9332\u97F3 ok", {cjk, dejavu}},
      {"\u2764", {dejavu}},               // a heart is text by default
      {"\u2764\uFE0F", {emoji}},          // and an emoji when it asks to be one
      {"\U0001F600\uFE0E", {dejavu}},     // a face asked to be text, which DejaVu has
      {"\U0001F600", {emoji}},            // shown as emoji by default
      {"1\uFE0F\u20E3", {emoji}},         // a keycap
      {"12", {dejavu}},                   // plain digits stay text
      {"\U0001F1EB\U0001F1F7", {emoji}},  // a flag
      {"go \U0001F44D\U0001F3FD!", {dejavu, emoji, dejavu}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(families(c.text), c.families) << c.text;
    double sum = 0;
    for (const FontRun& run : measurer().fontRuns(c.text, {})) {
      sum += run.width;
      EXPECT_EQ(run.fallback, run.family != dejavu) << c.text;
    }
    EXPECT_NEAR(sum, width(c.text), 1e-9) << c.text;
  }
  EXPECT_EQ(measurer().fontFamily({}), "DejaVu Sans, Droid Sans Fallback, Noto Color Emoji");
}

// A title is the user's own text, in any script: each draws in its own font, none as U+FFFD.
TEST_F(FreeTypeMeasurerTest, TitlesInTheWorldsScriptsDrawInTheirOwnFonts) {
  struct Case {
    std::string text;
    std::string family;  // of every character but the spaces, which DejaVu draws
  };
  const std::vector<Case> cases{
      {"नमस्ते दुनिया।", "Noto Sans Devanagari"}, {"வணக்கம்", "Noto Sans Tamil"},
      {"নমস্কার", "Noto Sans Bengali"},         {"నమస్కారం", "Noto Sans Telugu"},
      {"สวัสดีครับ", "Noto Sans Thai"},           {"회의 녹음 혼자 뷁니다", "Noto Sans CJK KR"},
      {"ሰላም", "Noto Sans Ethiopic"},           {"សួស្តី", "Noto Sans Khmer"},
      {"မင်္ဂလာပါ", "Noto Sans Myanmar"},        {"ආයුබෝවන්", "Noto Sans Sinhala"},
  };
  for (const TextFont font : {TextFont{}, TextFont{.weight = FontWeight::semibold}}) {
    for (const Case& c : cases) {
      EXPECT_EQ(measurer().displayText(c.text, font), c.text) << c.text;
      for (const FontRun& run : measurer().fontRuns(c.text, font)) {
        if (c.text.substr(run.begin, run.end - run.begin) == " ") continue;
        EXPECT_EQ(run.family, c.family) << c.text;
        EXPECT_TRUE(run.fallback) << c.text;
      }
    }
  }
  // Georgian and Armenian, which DejaVu has, stay in it.
  EXPECT_EQ(families("გამარჯობა"), (std::vector<std::string>{"DejaVu Sans"}));
  EXPECT_EQ(families("Բարեւ"), (std::vector<std::string>{"DejaVu Sans"}));
  // The weights have files of their own where the family has them.
  const std::string hindi = "नमस्ते";
  EXPECT_GT(width(hindi, {.weight = FontWeight::bold}), width(hindi));
}

// Marks stacked above a letter reach past the font's ascent: the line says how far, for clips to hold them.
TEST_F(FreeTypeMeasurerTest, InkReachesAsFarAsTheMarksAndTheFontsDo) {
  const TextFont font{.pointSize = 20};
  const TextMetrics latin = measurer().measure("Recording", font);
  EXPECT_DOUBLE_EQ(latin.inkAscent, latin.ascent);
  EXPECT_DOUBLE_EQ(latin.inkDescent, latin.descent);
  const TextMetrics marked = measurer().measure("Ǻ̂̃", font);  // marks stacked on a capital
  EXPECT_GT(marked.inkAscent, marked.ascent);
  EXPECT_DOUBLE_EQ(marked.ascent, latin.ascent);  // the line box itself is the primary font's
  const TextMetrics myanmar = measurer().measure("မင်္ဂလာပါ", font);
  EXPECT_GT(myanmar.inkAscent + myanmar.inkDescent, latin.ascent + latin.descent);  // a taller font
}

TEST_F(FreeTypeMeasurerTest, DisplayTextReplacesWhatNoFontDraws) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"Standup", "Standup"},
      {"\u9332\u97F3 \U0001F600 \u05E9\u05DC\u05D5\u05DD", "\u9332\u97F3 \U0001F600 \u05E9\u05DC\u05D5\u05DD"},
      {"a\U0010FFFDb", "a\uFFFDb"},        // a private-use character no font has
      {"a\U0010FFFD\u0301b", "a\uFFFDb"},  // one replacement for the whole character
      {"a\tb\x01"
       "c",
       "a bc"},  // a tab shows as a space; controls draw nothing
      {"one\ntwo\r\nthree", "one\ntwo\r\nthree"},
      {"a\u2028b", "a\nb"},
      {"a\xFF"
       "b",
       "a\uFFFDb"},
      {"e\u0301 \u2764\uFE0F \U0001F468\u200D\U0001F469\u200D\U0001F467",
       "e\u0301 \u2764\uFE0F \U0001F468\u200D\U0001F469\u200D\U0001F467"},
      // Latin-1 draws as it is, found without choosing fonts; its controls and a cut sequence don't.
      {"Caf\u00E9 \u00B7 na\u00EFve \u00BD \u00A9 \u00A0\u00FF",
       "Caf\u00E9 \u00B7 na\u00EFve \u00BD \u00A9 \u00A0\u00FF"},
      {"a\u0085b", "ab"},
      {"a\xC3", "a\uFFFD"},
      {"\u00E9\u0301", "\u00E9\u0301"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(measurer().displayText(c.text, {}), c.shown) << c.text;
    // What draws as it is needs no copy.
    EXPECT_EQ(measurer().replacedForDisplay(c.text, {}).has_value(), c.text != c.shown) << c.text;
  }
}

TEST_F(FreeTypeMeasurerTest, MonospacedDigitsShareOneAdvance) {
  const TextFont tabular{.pointSize = 17, .monospacedDigits = true};
  const double zero = width("0", tabular);
  EXPECT_GT(zero, 0);
  for (char digit = '0'; digit <= '9'; ++digit) {
    EXPECT_DOUBLE_EQ(width(std::string(1, digit), tabular), zero) << digit;
  }
  EXPECT_NEAR(width("0123456789", tabular), 10 * zero, 1e-9);
}

TEST_F(FreeTypeMeasurerTest, HeavierWeightsUseTheBoldFace) {
  const double regular = width("Recording", {.pointSize = 17});
  EXPECT_GT(width("Recording", {.pointSize = 17, .weight = FontWeight::semibold}), regular);
  EXPECT_GT(width("Recording", {.pointSize = 17, .weight = FontWeight::bold}), regular);
  EXPECT_DOUBLE_EQ(width("Recording", {.pointSize = 17, .weight = FontWeight::medium}), regular);
  EXPECT_EQ(measurer().fontFamily({.weight = FontWeight::bold}), measurer().fontFamily({}));
}

TEST_F(FreeTypeMeasurerTest, WidthScalesWithSizeAndMetricsAreSane) {
  EXPECT_NEAR(width("Saving\u2026", {.pointSize = 34}), 2 * width("Saving\u2026", {.pointSize = 17}), 1e-9);
  const TextMetrics metrics = measurer().measure("Ag", {.pointSize = 20});
  EXPECT_GT(metrics.ascent, 0);
  EXPECT_GT(metrics.descent, 0);
  EXPECT_GE(metrics.lineHeight, metrics.ascent + metrics.descent - 1e-9);
  EXPECT_EQ(width(""), 0);
  EXPECT_TRUE(measurer().fontRuns("", {}).empty());
}

// A layout takes a line's advance and runs in one look-up, and copies runs from where the measurer
// keeps them: each the same as measuring and asking for the runs, whether the text was shaped
// before or not.
TEST_F(FreeTypeMeasurerTest, ALinesAdvanceAndRunsAtOnceAreWhatMeasuringGives) {
  const TextFont bold{.pointSize = 20, .weight = FontWeight::bold};
  const std::string_view texts[] = {"Weekly standup", "\u0645\u0631\u062D\u0628\u0627", "go \U0001F44D!",
                                    "\u4F60\u597D 12", ""};
  for (const std::string_view text : texts) {
    for (const TextFont& font : {TextFont{}, bold}) {
      const TextMeasurer::ShapedLine first = measurer().shapedLine(text, font);  // shaped now
      const std::vector<FontRun> firstRuns(first.runs.begin(), first.runs.end());
      const std::vector<FontRun> runs = measurer().fontRuns(text, font);
      EXPECT_EQ(first.width, width(text, font)) << text;
      EXPECT_EQ(firstRuns, runs) << text;
      const std::span<const FontRun> kept = measurer().keptFontRuns(text, font);
      EXPECT_EQ(std::vector<FontRun>(kept.begin(), kept.end()), runs) << text;
      const TextMeasurer::ShapedLine again = measurer().shapedLine(text, font);  // found kept
      EXPECT_EQ(again.width, first.width) << text;
      EXPECT_EQ(std::vector<FontRun>(again.runs.begin(), again.runs.end()), runs) << text;
    }
  }
}

TEST_F(FreeTypeMeasurerTest, InvisibleCharactersTakeNoRoom) {
  EXPECT_NEAR(width("a\u200Db"), width("ab"), 0.01);
  EXPECT_NEAR(width("a\u200Fb"), width("ab"), 0.01);
  EXPECT_DOUBLE_EQ(width("\xFF"), width("\uFFFD"));
}

TEST_F(FreeTypeMeasurerTest, FitCutsRealTextAtCharacters) {
  const TextFont font{.pointSize = 17};
  const std::string title = "Interview with the mayor about the harbour";
  const FittedText fitted = measurer().fit(title, font, 120);
  EXPECT_TRUE(fitted.truncated);
  EXPECT_TRUE(fitted.text.ends_with("\u2026"));
  EXPECT_LE(fitted.width, 120);
  EXPECT_DOUBLE_EQ(fitted.width, width(fitted.text, font));
  // A width taken from an earlier measurement always fits again.
  const double full = width(title, font);
  EXPECT_EQ(measurer().fit(title, font, full), (FittedText{title, full, false}));

  // An Arabic title keeps its logical start and ends in "…" (drawn on its left); an emoji
  // sequence goes whole or not at all.
  const std::string arabic = "\u0645\u0642\u0627\u0628\u0644\u0629 \u0645\u0639 \u0627\u0644\u0639\u0645\u062F\u0629";
  const FittedText cut = measurer().fit(arabic, font, width(arabic, font) - 1);
  EXPECT_TRUE(cut.truncated);
  EXPECT_TRUE(cut.text.starts_with("\u0645\u0642\u0627\u0628\u0644\u0629"));
  EXPECT_TRUE(cut.text.ends_with("\u2026"));
  const std::string family = "ab\U0001F468\u200D\U0001F469\u200D\U0001F467";
  for (double room = 0; room < width(family, font) + 1; room += 1) {
    const std::string text = measurer().fit(family, font, room).text;
    EXPECT_TRUE(text.empty() || text == family || text.size() <= 2 + std::string_view("\u2026").size()) << room;
  }
}

TEST_F(FreeTypeMeasurerTest, RepeatedTextComesFromTheCacheUnchanged) {
  const TextFont font{.pointSize = 17};
  const double first = width("Weekly standup", font);
  for (int i = 0; i < 2000; ++i) (void)width("filler " + std::to_string(i), font);  // turns the cache over
  EXPECT_DOUBLE_EQ(width("Weekly standup", font), first);
  EXPECT_NE(width("Weekly standup", {.pointSize = 20}), first);  // the size is part of the key
}

TEST(FreeTypeMeasurerOpen, MissingOrUnusableFilesAreErrors) {
  FontFiles missing = FontFiles::debian();
  missing.bold = "/nonexistent/DejaVuSans-Bold.ttf";
  const auto opened = FreeTypeMeasurer::open(missing);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().kind, FontError::Kind::missingFile);
  EXPECT_EQ(opened.error().path, missing.bold);
  EXPECT_EQ(opened.error().message(), "font file not found: /nonexistent/DejaVuSans-Bold.ttf");

  FontFiles noScriptFont = FontFiles::debian();
  noScriptFont.scriptFonts.front().regular = "/nonexistent/NotoSansAdlam-Regular.ttf";
  const auto withoutIt = FreeTypeMeasurer::open(noScriptFont);
  ASSERT_FALSE(withoutIt);  // a missing script font shows at once, not as U+FFFD later
  EXPECT_EQ(withoutIt.error().path, "/nonexistent/NotoSansAdlam-Regular.ttf");

  FontFiles notAFont = FontFiles::debian();
  notAFont.emoji = std::string(test_paths::resourcesDir) + "/dynamic-type-sizes.tsv";
  const auto unusable = FreeTypeMeasurer::open(notAFont);
  ASSERT_FALSE(unusable);
  EXPECT_EQ(unusable.error().kind, FontError::Kind::unreadableFont);
  EXPECT_TRUE(unusable.error().message().starts_with("font file unusable: " + notAFont.emoji))
      << unusable.error().message();
}

TEST(FreeTypeMeasurerOpen, AMissingBoldIsAnErrorUnlessOnlyUsedWherePresent) {
  FontFiles files = FontFiles::debian();
  const auto found = std::ranges::find(files.scriptFonts, "Thai", &ScriptFontFile::script);
  ASSERT_NE(found, files.scriptFonts.end());
  ScriptFontFile& thai = *found;
  const std::string present = thai.bold;
  thai.bold = "/nonexistent/NotoSansThai-Bold.ttf";
  const auto opened = FreeTypeMeasurer::open(files);
  ASSERT_TRUE(opened) << opened.error().message();  // the regular serves the bold weights
  const std::string_view text = "\u0E44\u0E17\u0E22";
  const TextFont bold{.weight = FontWeight::bold};
  EXPECT_EQ(opened->fontRuns(text, bold).at(0).file, thai.regular);
  EXPECT_DOUBLE_EQ(opened->measure(text, bold).width, opened->measure(text, {}).width);

  thai.boldIfPresent = false;
  const auto required = FreeTypeMeasurer::open(files);
  ASSERT_FALSE(required);
  EXPECT_EQ(required.error().message(), "font file not found: /nonexistent/NotoSansThai-Bold.ttf");

  thai.bold = present;  // where the bold is there, it draws the bold weights
  const auto withBold = FreeTypeMeasurer::open(files);
  ASSERT_TRUE(withBold) << withBold.error().message();
  EXPECT_EQ(withBold->fontRuns(text, bold).at(0).file, present);
}

TEST(FreeTypeMeasurerOpen, WorksWithoutFallbacks) {
  FontFiles files = FontFiles::debian();
  files.fallback.clear();
  files.emoji.clear();
  files.scriptFonts.clear();
  const auto opened = FreeTypeMeasurer::open(files);
  ASSERT_TRUE(opened) << opened.error().message();
  EXPECT_EQ(opened->fontFamily({}), "DejaVu Sans");
  EXPECT_EQ(opened->displayText("\u9332", {}), "\uFFFD");  // nothing left to draw it with
  EXPECT_EQ(opened->displayText("\u0E44\u0E17\u0E22", {}), "\uFFFD\uFFFD\uFFFD");
  EXPECT_GT(opened->measure("\u9332", {}).width, 0);  // the missing-glyph box still takes room
}

}  // namespace
}  // namespace brindlex::host
