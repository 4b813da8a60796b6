/*
 * Pins down the C++ text written for string tables: how bytes become a literal, where a long
 * literal is split, which characters the finished source may hold and which names may be put into
 * it.
 */
#include "tools/embed_strings/bundle_source_writer.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(BundleSourceWriter, LiteralsEscapeEverythingThatCouldChangeTheirMeaning) {
  struct Case {
    std::string bytes;
    std::string literal;
  };
  // An octal escape takes at most three digits, so text after it stays text: é followed by 1 is
  // the bytes C3 A9 31 and becomes \303\2511, while a hex escape would take the 1 as one more
  // digit.
  const Case cases[] = {
      {"", R"("")"},
      {"plain text 123", R"("plain text 123")"},
      {"\"", R"("\042")"},
      {"\\", R"("\134")"},
      {"?\?=", R"("\077\077=")"},  // no trigraph can form
      {"*/ /*", R"("*/ /*")"},     // harmless inside a literal
      {std::string("\0"
                   "1",
                   2),
       R"("\0001")"},  // three octal digits, so the 1 stays a 1
      {"\u00e91", R"("\303\2511")"},
      {"\n\t\x7f", R"("\012\011\177")"},
  };
  for (const auto& c : cases) EXPECT_EQ(cxxStringLiteral(c.bytes), c.literal) << c.literal;
}

TEST(BundleSourceWriter, LongLiteralsAreSplitIntoAdjacentPieces) {
  // 65 bytes are one more than a piece holds: 64 go in the first, the last goes on its own line
  // after eight spaces, and the compiler joins the two.
  EXPECT_EQ(cxxStringLiteral(std::string(65, 'a')), "\"" + std::string(64, 'a') + "\"\n        \"a\"");
}

TEST(BundleSourceWriter, SourceIsPlainAsciiWithoutCommentOrTrigraphHazards) {
  StringTable table;
  // The length given for the NUL key keeps it at one byte; without it the string would end at the
  // NUL and be empty.
  table.entries = {{"*/ ?\?= \\", "\u2026\n\"\0"}, {std::string("\0", 1), "?\?/"}};
  const std::string source = bundleSource({{"de", table}, {"ja", {}}}, {"brindlex", "extensionBundle", "a/b.hpp"});
  for (const char c : source) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte < 0x7F)) << "byte " << int(byte);
  }
  EXPECT_EQ(source.find("??"), std::string::npos);
  EXPECT_NE(source.find("#include \"a/b.hpp\""), std::string::npos);
  EXPECT_NE(source.find("const platform::Bundle& extensionBundle()"), std::string::npos);
}

TEST(BundleSourceWriter, NamesMustBeIdentifiersAndPlainPaths) {
  struct Case {
    BundleSourceNames names;
    bool valid;
  };
  // A nested namespace and an empty header are accepted; an empty part on either side of `::`
  // isn't.
  const Case cases[] = {
      {{"brindlex", "extensionBundle", "extension/localization/extension_bundle.hpp"}, true},
      {{"a::b_2", "f", ""}, true},
      {{"", "f", ""}, false},
      {{"a::", "f", ""}, false},
      {{"::a", "f", ""}, false},
      {{"a b", "f", ""}, false},
      {{"a", "2f", ""}, false},
      {{"a", "f()", ""}, false},
      {{"a", "f", "x.hpp\"\n#include <evil>"}, false},
      {{"a", "f", "/etc/passwd"}, false},
      {{"a", "f", "../x.hpp"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValidBundleSourceNames(c.names), c.valid)
        << c.names.nameSpace << " " << c.names.function << " " << c.names.header;
  }
}

}  // namespace
}  // namespace platform
