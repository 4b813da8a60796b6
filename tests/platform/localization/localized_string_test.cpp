/*
 * Checks that a key is translated by trying the tables along the locale's chain, and that a
 * missing translation yields readable text instead of an error. A plain key falls back to itself,
 * a resource to its default text. The tests share a small sample bundle whose tables are
 * incomplete on purpose, so that lookups have to move along the chain.
 */
#include "platform/localization/localized_string.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// German with a Swiss override for one key, and Japanese.
Bundle sampleBundle() {
  Bundle bundle;
  bundle.tables["de"].entries = {{"Recording", "Aufnahme läuft"}, {"Saved", "Gesichert"}};
  // This table holds a single key, so "Recording" in de-CH has to come from "de".
  bundle.tables["de-CH"].entries = {{"Saved", "Gespeichert (CH)"}};
  bundle.tables["ja"].entries = {{"Recording", "録音中"}, {"Saving\u2026", "保存中…"}};
  return bundle;
}

TEST(LocalizedString, LooksUpAlongTheChainThenFallsBackToTheKey) {
  struct Case {
    std::string_view locale;
    std::string_view key;
    std::string_view expected;
  };
  const Case cases[] = {
      {"de-CH", "Saved", "Gespeichert (CH)"},    // the specific table wins
      {"de-CH", "Recording", "Aufnahme läuft"},  // then the language's
      {"de-AT", "Saved", "Gesichert"},           // no Austrian table at all
      {"de", "Saved", "Gesichert"},
      {"de-CH", "Paused", "Paused"},  // no table has it
      {"ja", "Recording", "録音中"},
      {"ja-JP", "Saving\u2026", "保存中…"},
      {"ja", "Saving...", "Saving..."},     // three full stops are another key
      {"fr-FR", "Recording", "Recording"},  // unknown language
      {"en", "Recording", "Recording"},
      {"", "Recording", "Recording"},
      {"de-CH", "", ""},
  };
  const Bundle bundle = sampleBundle();
  for (const auto& c : cases) {
    // The locale is built without canonicalising, so the empty one has no tables to try and gives
    // the key.
    EXPECT_EQ(localizedString(c.key, Locale{std::string(c.locale)}, bundle), c.expected) << c.locale << " " << c.key;
  }
}

TEST(LocalizedString, EmptyBundleGivesTheKey) {
  EXPECT_EQ(localizedString("Saving\u2026", Locale{"de"}, Bundle{}), "Saving\u2026");
}

TEST(LocalizedString, ResourceFallsBackToItsDefaultText) {
  const Bundle bundle = sampleBundle();
  const LocalizedStringResource withDefault{"recording.status", "Recording now"};
  // The fallback is the default text, not the key, which here is only an identifier.
  EXPECT_EQ(localizedString(withDefault, Locale{"de"}, bundle), "Recording now");
  EXPECT_EQ(localizedString(LocalizedStringResource{"Recording", "Recording now"}, Locale{"de-CH"}, bundle),
            "Aufnahme läuft");
  // A literal serves as key and default at once: unchanged in English, still translated where a
  // table has it.
  EXPECT_EQ(localizedString(LocalizedStringResource::literal("Saved"), Locale{"en"}, bundle), "Saved");
  EXPECT_EQ(localizedString(LocalizedStringResource::literal("Saved"), Locale{"de-CH"}, bundle), "Gespeichert (CH)");
}

}  // namespace
}  // namespace platform
