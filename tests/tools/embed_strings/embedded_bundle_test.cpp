/*
 * Checks a bundle that was generated, compiled and linked into this test, so a fault in escaping
 * or splitting literals shows as a changed text. One test compares the compiled table with a fresh
 * parse of the same fixture; the other compares chosen texts with values written here, which also
 * catches a mistake that parser and generator share.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/localization/bundle.hpp"
#include "tools/embed_strings/strings_parser.hpp"

// Generated at build time from fixtures/ by the same tool that embeds the extension's tables.
namespace embed_fixture {
const platform::Bundle& fixtureBundle();
}

namespace platform {
namespace {

// A file that can't be opened gives an empty string, not an error; that parses as an empty table,
// and the check for more than 10 entries then fails.
std::string fixture(const std::string& name) {
  std::ifstream in("tests/tools/embed_strings/fixtures/" + name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

TEST(EmbeddedBundle, CompiledTablesHoldExactlyWhatTheParserReads) {
  const auto tricky = parseStrings(fixture("tricky.strings"), "tricky.strings");
  ASSERT_TRUE(tricky.has_value()) << tricky.error().description();
  ASSERT_GT(tricky->entries.size(), 10u);

  const Bundle& bundle = embed_fixture::fixtureBundle();
  ASSERT_EQ(bundle.tables.size(), 2u);
  ASSERT_NE(bundle.table("tricky"), nullptr);
  EXPECT_EQ(*bundle.table("tricky"), *tricky);
  ASSERT_NE(bundle.table("empty"), nullptr);
  EXPECT_TRUE(bundle.table("empty")->entries.empty());
}

TEST(EmbeddedBundle, HazardousTextsSurviveByteForByte) {
  const StringTable& table = *embed_fixture::fixtureBundle().table("tricky");
  struct Case {
    std::string key;
    std::string text;
  };
  // The length 5 counts a, NUL, b, NUL, c; without it the expected text would be just "a".
  const Case cases[] = {
      {"trigraph ?\?=", "?\?/ and ?\?' and ?\?!"},
      {"comment end */", "/* open and // line"},
      {"quote \" and backslash \\", "\\"},
      {"nul", std::string("a\0b\0c", 5)},
      {"digits after bytes", "\u00e91 \u00e92 \u20263"},
      {"emoji", "\U0001F399 and \U0001F399"},
      {"directive", "\n#include <cstdlib>\n#define x y\n"},
      {"", "empty key"},
      {"empty value", ""},
  };
  for (const auto& c : cases) {
    const std::string* text = table.find(c.key);
    ASSERT_NE(text, nullptr) << c.key;
    EXPECT_EQ(*text, c.text) << c.key;
  }
}

}  // namespace
}  // namespace platform
