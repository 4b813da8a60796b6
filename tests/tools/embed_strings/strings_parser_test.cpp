/*
 * Pins down the .strings parser from outside: `parseStrings` gets a text and a file name and gives
 * either a table or one error with kind, file, line, column and message. The tests go from
 * accepted forms and escapes to failures, then to error details and cut-off input. The larger ones
 * run rows through one loop, so a new form or error is a new row. Expected places are counted in
 * the row's own text, so changing a row means counting again.
 */
#include "tools/embed_strings/strings_parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Kind = StringsParseError::Kind;

// Copies the pairs in the order the table iterates them, so expected lists of several entries must
// be written in that order.
Entries entriesOf(const StringTable& table) { return Entries(table.entries.begin(), table.entries.end()); }

TEST(StringsParser, ReadsValidForms) {
  struct Case {
    std::string_view name;
    std::string text;
    Entries expected;
  };
  // A text without entries gives an empty table, not an error. The comment made of stars checks
  // that a star before the closing pair doesn't hide it. Inside quotes the comment markers lose
  // their meaning and stay part of the key or value.
  const Case cases[] = {
      {"empty file", "", {}},
      {"only trivia", " \t\r\n\v\f/* c */ // c\n", {}},
      {"one entry", R"("a" = "b";)", {{"a", "b"}}},
      {"no spaces", R"("a"="b";"c"="d";)", {{"a", "b"}, {"c", "d"}}},
      {"spread over lines", "\"a\"\n=\n\"b\"\n;\n", {{"a", "b"}}},
      {"empty key and value", R"("" = "";)", {{"", ""}}},
      {"comments between tokens",
       R"("a" /* x */ = // y
                                     "b" /* z */ ;)",
       {{"a", "b"}}},
      {"comment markers inside a string", R"("/* not */" = "// kept";)", {{"/* not */", "// kept"}}},
      {"block comment holding //", "/* a // b */ \"k\" = \"v\";", {{"k", "v"}}},
      {"star before the end of a block comment", "/* ** **/\"k\" = \"v\";", {{"k", "v"}}},
      {"line comment at the end without newline", "\"k\" = \"v\"; // end", {{"k", "v"}}},
      {"raw newline inside a value", "\"k\" = \"one\ntwo\";", {{"k", "one\ntwo"}}},
      {"UTF-8 text",
       "\"Saving\u2026\" = \"\u4fdd\u5b58\u4e2d\u2026\";",
       {{"Saving\u2026", "\u4fdd\u5b58\u4e2d\u2026"}}},
      {"byte order mark skipped", "\xEF\xBB\xBF\"k\" = \"v\";", {{"k", "v"}}},
      {"CR LF line ends", "\"a\" = \"b\";\r\n\"c\" = \"d\";\r\n", {{"a", "b"}, {"c", "d"}}},
      {"same value under two keys", R"("a" = "x"; "b" = "x";)", {{"a", "x"}, {"b", "x"}}},
  };
  for (const auto& c : cases) {
    const auto table = parseStrings(c.text, "t.strings");
    // ASSERT leaves the test at the first row that fails to parse, since `*table` below needs a
    // value.
    ASSERT_TRUE(table.has_value()) << c.name << ": " << table.error().description();
    EXPECT_EQ(entriesOf(*table), c.expected) << c.name;
  }
}

TEST(StringsParser, DecodesEachEscape) {
  struct Case {
    std::string_view escaped;
    std::string decoded;
  };
  // Raw literals keep the backslash, so the parser decodes the escape and not the compiler. A pair
  // of surrogates makes one character: D83C and DF99 give 0x10000 + 0x3C * 0x400 + 0x399 =
  // U+1F399, and DBFF with DFFF gives the highest one, U+10FFFF. The row with two backslashes and
  // an n is an escaped backslash and then a plain n, not a line end.
  const Case cases[] = {
      {R"(\")", "\""},
      {R"(\\)", "\\"},
      {R"(\')", "'"},
      {R"(\n)", "\n"},
      {R"(\t)", "\t"},
      {R"(\r)", "\r"},
      {R"(\a)", "\a"},
      {R"(\b)", "\b"},
      {R"(\f)", "\f"},
      {R"(\v)", "\v"},
      {R"(\0)", std::string(1, '\0')},
      {R"(a\0b)", std::string("a\0b", 3)},
      {R"(\u0041)", "A"},
      {R"(\U00e9)", "\u00e9"},
      {R"(\u2026)", "\u2026"},
      {R"(\uFFFF)", "\uffff"},
      {R"(\u0000)", std::string(1, '\0')},
      {R"(\u00411)", "A1"},  // exactly four digits; the fifth is text
      {R"(\uD83C\uDF99)", "\U0001F399"},
      {R"(\UD83C\UDF99)", "\U0001F399"},
      {R"(\udbff\udfff)", "\U0010FFFF"},
      {R"(\\n)", "\\n"},
      {R"(\"\")", "\"\""},
  };
  for (const auto& c : cases) {
    const std::string text = "\"k\" = \"" + std::string(c.escaped) + "\";";
    const auto table = parseStrings(text, "t.strings");
    ASSERT_TRUE(table.has_value()) << c.escaped << ": " << table.error().description();
    EXPECT_EQ(*table->find("k"), c.decoded) << c.escaped;
  }
}

TEST(StringsParser, EscapesWorkInKeysToo) {
  // An escaped quote doesn't end the key, and the table stores keys decoded: the expected ones
  // hold a real ellipsis and a bare quote.
  const auto table = parseStrings(R"("Saving\U2026" = "x"; "a\"b" = "y";)", "t.strings");
  ASSERT_TRUE(table.has_value()) << table.error().description();
  EXPECT_EQ(entriesOf(*table), (Entries{{"Saving\u2026", "x"}, {"a\"b", "y"}}));
}

TEST(StringsParser, ReportsEachErrorWithPlaceAndReason) {
  using namespace std::string_literals;  // the UTF-16 cases hold NUL bytes
  struct Case {
    std::string text;
    Kind kind;
    std::string description;
  };
  const Case cases[] = {
      // Structure.
      {"\"a\" = \"b\"", Kind::expectedToken, "f:1:10: expected ';' after value"},
      {"\"a\" = \"b\"\n\"c\" = \"d\";", Kind::expectedToken, "f:2:1: expected ';' after value"},
      {"\"a\" \"b\";", Kind::expectedToken, "f:1:5: expected '=' after key"},
      {"\"a\";", Kind::expectedToken, "f:1:4: expected '=' after key"},
      {"\"a\" = ;", Kind::expectedToken, "f:1:7: expected '\"' to start a value"},
      {"\"a\" = b;", Kind::expectedToken, "f:1:7: expected '\"' to start a value"},
      {"\"a\" =", Kind::expectedToken, "f:1:6: expected '\"' to start a value"},
      {"key = \"v\";", Kind::expectedToken, "f:1:1: expected '\"' to start a key"},
      {"\"a\" = \"b\";;", Kind::expectedToken, "f:1:11: expected '\"' to start a key"},
      {"/ \"a\" = \"b\";", Kind::expectedToken, "f:1:1: expected '\"' to start a key"},
      {"{ \"a\" = \"b\"; }", Kind::expectedToken, "f:1:1: expected '\"' to start a key"},
      // Columns count characters, not bytes; lines end at LF, CR LF or CR.
      {"\"\u4fdd\u5b58\" = \"\u2026\" x", Kind::expectedToken, "f:1:12: expected ';' after value"},
      {"\"a\" = \"b\";\r\n  x", Kind::expectedToken, "f:2:3: expected '\"' to start a key"},
      {"\"a\" = \"b\";\r  x", Kind::expectedToken, "f:2:3: expected '\"' to start a key"},
      {"\xEF\xBB\xBF x", Kind::expectedToken, "f:1:2: expected '\"' to start a key"},
      {"\"multi\nline\" = \"v\" x", Kind::expectedToken, "f:2:13: expected ';' after value"},
      // Unterminated things point at where they start.
      {"\"a\" = \"b;\n", Kind::unterminatedString, "f:1:7: unterminated string"},
      {"\"a", Kind::unterminatedString, "f:1:1: unterminated string"},
      {"\"a\\", Kind::unterminatedString, "f:1:1: unterminated string"},
      {"\"a\\\"", Kind::unterminatedString, "f:1:1: unterminated string"},
      {"\"a\" = \"b\";\n  /* open", Kind::unterminatedComment, "f:2:3: unterminated comment"},
      {"/*/", Kind::unterminatedComment, "f:1:1: unterminated comment"},
      // Escapes point at the backslash.
      {R"("a" = "x\q";)", Kind::invalidEscape, "f:1:9: unknown escape '\\q'"},
      {R"("a" = "\x41";)", Kind::invalidEscape, "f:1:8: unknown escape '\\x'"},
      {"\"a\" = \"\\ \";", Kind::invalidEscape, "f:1:8: a backslash must be followed by an escape letter"},
      {"\"a\" = \"\\\n\";", Kind::invalidEscape, "f:1:8: a backslash must be followed by an escape letter"},
      {"\"a\" = \"\\\u00e9\";", Kind::invalidEscape, "f:1:8: a backslash must be followed by an escape letter"},
      {R"("a" = "\012";)", Kind::invalidEscape, "f:1:8: octal escapes are not supported; use '\\u' with 4 hex digits"},
      {R"("a" = "\7";)", Kind::invalidEscape, "f:1:8: octal escapes are not supported; use '\\u' with 4 hex digits"},
      {R"("a" = "\u12";)", Kind::invalidEscape, "f:1:8: expected 4 hex digits after '\\u'"},
      {R"("a" = "\U12G4";)", Kind::invalidEscape, "f:1:8: expected 4 hex digits after '\\U'"},
      {"\"a\" = \"\\u12", Kind::invalidEscape, "f:1:8: expected 4 hex digits after '\\u'"},
      // Surrogates must come as a high-low pair.
      {R"("a" = "\uDE00";)", Kind::unpairedSurrogate, "f:1:8: unpaired low surrogate '\\uDE00'"},
      {R"("a" = "\uD83D";)", Kind::unpairedSurrogate, "f:1:8: unpaired high surrogate '\\uD83D'"},
      {R"("a" = "\uD83Dx";)", Kind::unpairedSurrogate, "f:1:8: unpaired high surrogate '\\uD83D'"},
      {R"("a" = "\uD83D\n";)", Kind::unpairedSurrogate, "f:1:8: unpaired high surrogate '\\uD83D'"},
      {R"("a" = "\uD83D\u0041";)", Kind::unpairedSurrogate, "f:1:8: unpaired high surrogate '\\uD83D'"},
      {R"("a" = "\uD83D\uD83D";)", Kind::unpairedSurrogate, "f:1:8: unpaired high surrogate '\\uD83D'"},
      {R"("a" = "\uD83D\uDE";)", Kind::invalidEscape, "f:1:14: expected 4 hex digits after '\\u'"},
      // Encoding.
      {"\"a\" = \"\xC3(\";", Kind::invalidEncoding, "f:1:8: invalid UTF-8"},
      {"\"\xC0\xAF\" = \"v\";", Kind::invalidEncoding, "f:1:2: invalid UTF-8"},          // overlong
      {"\"\xED\xA0\x80\" = \"v\";", Kind::invalidEncoding, "f:1:2: invalid UTF-8"},      // surrogate
      {"\"\xF4\x90\x80\x80\" = \"v\";", Kind::invalidEncoding, "f:1:2: invalid UTF-8"},  // past U+10FFFF
      {"\"\xE2\x80\" = \"v\";", Kind::invalidEncoding, "f:1:2: invalid UTF-8"},          // cut short
      {"\"a\" = \"b\"; \xFF", Kind::invalidEncoding, "f:1:12: invalid UTF-8"},
      {"/* \xFF */", Kind::invalidEncoding, "f:1:4: invalid UTF-8"},
      {"// \xE2\x80", Kind::invalidEncoding, "f:1:4: invalid UTF-8"},
      {"\"a\" = \"\\\xFF\";", Kind::invalidEncoding, "f:1:9: invalid UTF-8"},
      {"\xFF\xFE\"\0a\0\"\0"s, Kind::invalidEncoding, "f:1:1: UTF-16 text is not supported; save the table as UTF-8"},
      {"\xFE\xFF\0\""s, Kind::invalidEncoding, "f:1:1: UTF-16 text is not supported; save the table as UTF-8"},
      // A duplicated key would silently shadow a translation.
      {"\"a\" = \"1\";\n  \"a\" = \"2\";", Kind::duplicateKey, "f:2:3: duplicate key \"a\" (first defined at 1:1)"},
      {"\"\\u0041\" = \"1\"; \"A\" = \"2\";", Kind::duplicateKey, "f:1:17: duplicate key \"A\" (first defined at 1:1)"},
      {"\"a\\nb\\\"\" = \"1\"; \"a\\nb\\\"\" = \"2\";", Kind::duplicateKey,
       "f:1:17: duplicate key \"a\\u000Ab\\\"\" (first defined at 1:1)"},
  };
  for (const auto& c : cases) {
    const auto table = parseStrings(c.text, "f");
    ASSERT_FALSE(table.has_value()) << c.description;
    // The description joins file, place and message, so one comparison covers them together; the
    // kind isn't in that text and is compared apart.
    EXPECT_EQ(table.error().description(), c.description);
    EXPECT_EQ(table.error().kind, c.kind) << c.description;
  }
}

TEST(StringsParser, ErrorNamesTheFileAsGiven) {
  const std::string text = "\"Recording\" = \"Aufnahme\";\n\"Paused\" = \"Pausiert\"\n";
  const auto table = parseStrings(text, "de.lproj/Localizable.strings");
  ASSERT_FALSE(table.has_value());
  EXPECT_EQ(table.error().file, "de.lproj/Localizable.strings");
  EXPECT_EQ(table.error().line, 3u);
  EXPECT_EQ(table.error().column, 1u);
  EXPECT_EQ(table.error().description(), "de.lproj/Localizable.strings:3:1: expected ';' after value");
}

TEST(StringsParser, LongDuplicateKeyIsShortenedInTheMessage) {
  const std::string key(100, 'k');
  const std::string text = "\"" + key + "\" = \"1\";\"" + key + "\" = \"2\";";
  const auto table = parseStrings(text, "f");
  ASSERT_FALSE(table.has_value());
  // The key of 100 characters is cut to 40 and an ellipsis. `message` has no file or place in
  // front, which `description()` adds, but it still names where the first key stands.
  EXPECT_EQ(table.error().message, "duplicate key \"" + std::string(40, 'k') + "\u2026\" (first defined at 1:1)");
}

TEST(StringsParser, SurvivesEveryTruncationOfAValidTable) {
  // Each prefix of a table using every construct either parses or fails cleanly.
  const std::string text =
      "\xEF\xBB\xBF/* c */ // line\n\"Saving\u2026\" = \"\\u4FDD\\uD83C\\uDF99\\n\\0\";\r\n\"b\" = \"\u00e9\";";
  // Runs from 0, an empty text that parses, up to and including the full length. Cuts also fall
  // inside multi-byte characters, escapes and comments: length 1 leaves just the first byte of the
  // byte order mark.
  for (std::size_t length = 0; length <= text.size(); ++length) {
    const auto table = parseStrings(std::string_view(text).substr(0, length), "f");
    if (!table) {
      // Which error a cut gives is left open; it must just carry a message.
      EXPECT_FALSE(table.error().message.empty());
    }
  }
  // The loop accepts failure at any length, so the whole text needs its own check; without it a
  // parser that refused everything would pass.
  EXPECT_TRUE(parseStrings(text, "f").has_value());
}

}  // namespace
}  // namespace platform
