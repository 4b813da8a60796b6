/*
 * Checks the status line that statusText makes from a content state and a locale. Literal tables
 * fix the wording for each phase, with and without a detail, and the later tests cover the
 * interrupted phase, the exact bytes of the saving text and calls that switch locale. The detail
 * matters in one phase only: interrupted shows it as given, and falls back to the paused wording
 * when there is none.
 */
#include "extension/live_activity/status_text.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace brindlex {
namespace {

// The elapsed time is an arbitrary fixed value, as the expected texts hold no time. A missing
// detail and an empty one are different inputs here: std::nullopt against "".
ContentState stateOf(Phase phase, std::optional<std::string> detail = std::nullopt) {
  ContentState state;
  state.phase = phase;
  state.elapsed = 42;
  state.detail = std::move(detail);
  return state;
}

TEST(StatusText, EachPhaseInEachLocale) {
  struct Case {
    std::string_view locale;
    Phase phase;
    std::string_view text;
  };
  // Interrupted rows expect the paused wording because this table's first check passes no detail.
  // A regional locale reaches its language's table, so de-CH reads as de, while pt-BR has no table
  // and gets the English key.
  const Case cases[] = {
      // No table: the literal itself.
      {"en", Phase::recording, "Recording"},
      {"en", Phase::paused, "Paused"},
      {"en", Phase::interrupted, "Paused"},
      {"en", Phase::saving, "Saving\u2026"},
      {"en", Phase::saved, "Saved"},
      {"pt-BR", Phase::recording, "Recording"},
      // German, also reached from a regional locale.
      {"de", Phase::recording, "Aufnahme läuft"},
      {"de", Phase::paused, "Pausiert"},
      {"de", Phase::interrupted, "Pausiert"},
      {"de", Phase::saving, "Wird gesichert …"},
      {"de", Phase::saved, "Gesichert"},
      {"de-CH", Phase::recording, "Aufnahme läuft"},
      {"de-CH", Phase::saving, "Wird gesichert …"},
      // Japanese.
      {"ja", Phase::recording, "録音中"},
      {"ja", Phase::paused, "一時停止中"},
      {"ja", Phase::interrupted, "一時停止中"},
      {"ja", Phase::saving, "保存中…"},
      {"ja-JP", Phase::saved, "保存済み"},
      // French and Spanish.
      {"fr", Phase::saving, "Sauvegarde…"},
      {"fr-CA", Phase::paused, "En pause"},
      {"es", Phase::recording, "Grabando"},
      {"es-MX", Phase::saved, "Guardado"},
  };
  for (const auto& c : cases) {
    const platform::Locale locale{std::string(c.locale)};
    EXPECT_EQ(statusText(stateOf(c.phase), locale), c.text) << c.locale;
    // Outside the interrupted phase a detail changes nothing.
    if (c.phase != Phase::interrupted) {
      EXPECT_EQ(statusText(stateOf(c.phase, "Microphone in use"), locale), c.text) << c.locale;
      EXPECT_EQ(statusText(stateOf(c.phase, ""), locale), c.text) << c.locale;
    }
  }
}

TEST(StatusText, InterruptedShowsThePresentDetailUnchanged) {
  struct Case {
    std::string detail;
    std::string_view locale;
  };
  // The empty rows show that presence decides, not content: an empty detail gives an empty status,
  // not the paused text.
  const Case cases[] = {
      {"Microphone in use by a call", "en"},
      {"Mikrofon wird verwendet", "de"},
      {"", "en"},
      {"", "ja"},
      // A detail that happens to be a key is still the app's text, never looked up.
      {"Paused", "de"},
      {"Saving\u2026", "ja"},
      {"Recording", "fr"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(statusText(stateOf(Phase::interrupted, c.detail), platform::Locale{std::string(c.locale)}), c.detail)
        << c.locale;
  }
}

TEST(StatusText, InterruptedWithoutDetailReadsAsPaused) {
  // zh-Hant has no table, so the fallback is also compared where both sides are the untranslated
  // key.
  for (const char* locale : {"en", "de", "fr", "es", "ja", "zh-Hant"}) {
    const platform::Locale l{locale};
    EXPECT_EQ(statusText(stateOf(Phase::interrupted), l), statusText(stateOf(Phase::paused), l)) << locale;
  }
}

TEST(StatusText, SavingKeyEndsInOneEllipsisCharacter) {
  const std::string text = statusText(stateOf(Phase::saving), platform::Locale{"en"});
  // Six letters and the three UTF-8 bytes of U+2026 make nine. Three full stops would also give
  // nine, so the byte comparison below is what tells them apart.
  EXPECT_EQ(text.size(), 9u);
  EXPECT_EQ(text, "Saving\xE2\x80\xA6");
}

TEST(StatusText, EachCallUsesTheLocaleItIsGiven) {
  const ContentState state = stateOf(Phase::recording);
  // Japanese comes first and again last, so a text kept from an earlier call would show up as a
  // mismatch.
  EXPECT_EQ(statusText(state, platform::Locale{"ja"}), "録音中");
  EXPECT_EQ(statusText(state, platform::Locale{"en"}), "Recording");
  EXPECT_EQ(statusText(state, platform::Locale{"de"}), "Aufnahme läuft");
  EXPECT_EQ(statusText(state, platform::Locale{"ja"}), "録音中");
}

}  // namespace
}  // namespace brindlex
