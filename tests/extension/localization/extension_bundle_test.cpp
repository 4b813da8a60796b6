/*
 * Checks the extension's translation tables as data, without rendering a view. The key set below
 * is the reference: a text added to or removed from the extension must change there and in each
 * language's table together, or the comparison fails.
 */
#include "extension/localization/extension_bundle.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brindlex {
namespace {

// Every text the extension shows to the user; each shipped language translates all of them.
const std::set<std::string> userVisibleKeys = {
    "Recording",
    "Paused",
    "Saving\u2026",
    "Saved",
    "\u00b7",
    "Pause",
    "Resume",
    "Stop and save",
    "Pause Recording",
    "Resume Recording",
    "Stop and Save Recording",
    "Record",
    "Tap to start",
    "Brindlex",
    "Tap to record",
    "Start a new recording with one tap.",
};

TEST(ExtensionBundle, ShipsTheFourLanguages) {
  std::set<std::string> languages;
  for (const auto& [language, table] : extensionBundle().tables) languages.insert(language);
  // Comparing whole sets catches an extra language as well as a lost one.
  EXPECT_EQ(languages, (std::set<std::string>{"de", "es", "fr", "ja"}));
}

TEST(ExtensionBundle, EveryLanguageTranslatesExactlyTheUserVisibleTexts) {
  for (const auto& [language, table] : extensionBundle().tables) {
    std::set<std::string> keys;
    for (const auto& [key, text] : table.entries) {
      keys.insert(key);
      EXPECT_FALSE(text.empty()) << language << ": " << key;
      // An ellipsis made of full stops is a typo for the one character.
      EXPECT_EQ(text.find("..."), std::string::npos) << language << ": " << key;
    }
    // Equality works both ways: a key without a translation fails, and so does a leftover entry
    // that the set no longer lists.
    EXPECT_EQ(keys, userVisibleKeys) << language;
  }
}

TEST(ExtensionBundle, SavingKeepsItsEllipsisCharacter) {
  for (const auto& [language, table] : extensionBundle().tables) {
    const std::string* saving = table.find("Saving\u2026");
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(saving, nullptr) << language;
    EXPECT_TRUE(saving->ends_with("\u2026")) << language << ": " << *saving;
  }
}

// Compares addresses, so two equal copies would not pass.
TEST(ExtensionBundle, IsBuiltOnceAndShared) { EXPECT_EQ(&extensionBundle(), &extensionBundle()); }

}  // namespace
}  // namespace brindlex
