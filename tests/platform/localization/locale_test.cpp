/*
 * Checks how a locale identifier is made canonical, split into a chain of table names, and chosen
 * from the process environment. Names given by a user or by POSIX variables go through the same
 * kind of clean-up and end as English when nothing usable is left. The chain then drops subtags
 * from the right, which gives the order in which translation tables are tried. The environment
 * tests share process-wide variables, so their fixture clears and restores them around each test.
 */
#include "platform/localization/locale.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Locale, NamedCanonicalises) {
  struct Case {
    std::string_view given;
    std::string_view canonical;
  };
  // Encoding and modifier suffixes are cut off, underscores become hyphens, and case follows the
  // subtag: lower for the language, title for the script, upper for the region. "zh-hant-tw" thus
  // becomes "zh-Hant-TW".
  const Case cases[] = {
      {"de-CH", "de-CH"},
      {"de-ch", "de-CH"},
      {"DE_ch", "de-CH"},
      {"de_CH.UTF-8", "de-CH"},
      {"de_DE@euro", "de-DE"},
      {"de_DE.ISO-8859-15@euro", "de-DE"},
      {"ja_JP.eucJP", "ja-JP"},
      {"ja", "ja"},
      {"zh-hant-tw", "zh-Hant-TW"},
      {"zh_Hans_CN", "zh-Hans-CN"},
      {"es-419", "es-419"},
      {"iw", "he"},  // deprecated codes become the current ones
      // Nothing usable falls back to English.
      {"", "en"},
      {"C", "en"},
      {"POSIX", "en"},
      {"C.UTF-8", "en"},
      {"und", "en"},
      {"de--CH", "en"},
      {"12345", "en"},
      {"x-private", "en"},
      {".UTF-8", "en"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Locale::named(c.given).identifier, c.canonical) << c.given;
  }
}

TEST(Locale, LookupChainRunsFromMostSpecificToLanguage) {
  struct Case {
    std::string identifier;
    std::vector<std::string> chain;
  };
  const Case cases[] = {
      {"de-CH", {"de-CH", "de"}},
      {"ja", {"ja"}},
      {"zh-Hant-TW", {"zh-Hant-TW", "zh-Hant", "zh"}},
      {"ca-ES-valencia", {"ca-ES-valencia", "ca-ES", "ca"}},
      {"de-CH-u-co-phonebk", {"de-CH", "de"}},  // extensions name no table
      {"en-x-test", {"en"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    // Built directly, the identifier is taken as written, so an empty one stays empty and gives an
    // empty chain instead of English.
    const Locale locale{c.identifier};
    const LookupChain chain = locale.lookupChain();
    EXPECT_EQ(std::vector<std::string>(chain.begin(), chain.end()), c.chain) << c.identifier;
  }
}

// Sets the locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    for (std::size_t i = 0; i < 3; ++i) {
      const char* value = std::getenv(variables[i]);
      // The value is copied before the variable is removed, because the pointer from getenv may
      // not outlive that change. An unset variable is kept apart from one set to an empty string.
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
      ::unsetenv(variables[i]);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < 3; ++i) {
      // This asks whether the variable existed, so one that was empty before is set to empty
      // again, not removed.
      if (saved_[i]) {
        ::setenv(variables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(variables[i]);
      }
    }
  }
  static void set(const char* name, const char* value) { ::setenv(name, value, 1); }

 private:
  std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, NothingSetIsEnglish) { EXPECT_EQ(Locale::fromProcessEnvironment().identifier, "en"); }

TEST_F(LocaleEnvironment, LangAlone) {
  set("LANG", "de_CH.UTF-8");
  EXPECT_EQ(Locale::fromProcessEnvironment().identifier, "de-CH");
}

TEST_F(LocaleEnvironment, MessagesOverrideLang) {
  set("LANG", "de_CH.UTF-8");
  set("LC_MESSAGES", "fr_FR.UTF-8");
  EXPECT_EQ(Locale::fromProcessEnvironment().identifier, "fr-FR");
}

TEST_F(LocaleEnvironment, AllOverridesEverything) {
  set("LANG", "de_CH.UTF-8");
  set("LC_MESSAGES", "fr_FR.UTF-8");
  set("LC_ALL", "ja_JP.UTF-8");
  EXPECT_EQ(Locale::fromProcessEnvironment().identifier, "ja-JP");
}

TEST_F(LocaleEnvironment, EmptyVariablesAreSkipped) {
  set("LC_ALL", "");
  set("LC_MESSAGES", "");
  set("LANG", "es_ES.UTF-8");
  EXPECT_EQ(Locale::fromProcessEnvironment().identifier, "es-ES");
}

TEST_F(LocaleEnvironment, CAndPosixAreEnglish) {
  for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
    set("LC_ALL", name);
    set("LANG", "de_DE.UTF-8");
    // "C" in LC_ALL is a real choice of English, unlike an empty value, so the search must not go
    // on to the German LANG.
    EXPECT_EQ(Locale::fromProcessEnvironment().identifier, "en") << name;
  }
}

}  // namespace
}  // namespace platform
