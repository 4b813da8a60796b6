/*
 * Checks that escaped turns markup characters into references and replaces what XML can't hold
 * with U+FFFD, while other text passes through unchanged, first on whole strings and then with one
 * special piece at many positions.
 */
#include "host/svg/xml_escape.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlex::host {
namespace {

TEST(XmlEscape, MarkupCharactersBecomeReferences) {
  // Input isn't examined for existing references, so "&amp;" is escaped again. Tab, line feed and
  // carriage return are the control characters XML 1.0 allows, and they stay. The string with a
  // NUL is given its length because a plain literal would end at it.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"plain", "plain"},
      {"a & b", "a &amp; b"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      {"it's", "it&#39;s"},
      {"&amp;", "&amp;amp;"},
      {"Saving\u2026 録音", "Saving\u2026 録音"},
      {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
      {std::string("nul\0here", 8), "nul\uFFFDhere"},
      {"bell\a esc\x1B", "bell\uFFFD esc\uFFFD"},
      {"bad \xFF\xC0 bytes", "bad \uFFFD\uFFFD bytes"},
      {"\uFFFE\uFFFF", "\uFFFD\uFFFD"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(escaped(text), expected) << text;
}

TEST(XmlEscape, FindsWhatNeedsWorkAtAnyPosition) {
  // Plain text is skipped a word at a time; whatever stands inside or after those words counts.
  const std::vector<std::pair<std::string, std::string>> pieces{
      {"&", "&amp;"},
      {"<", "&lt;"},
      {">", "&gt;"},
      {"\"", "&quot;"},
      {"'", "&#39;"},
      {"\t", "\t"},
      {"\x01", "\uFFFD"},
      {"\xFF", "\uFFFD"},
      {"\xE2\x80", "\uFFFD"},
      {"\u00e9", "\u00e9"},
      {"\u2026", "\u2026"},
      {"\uFFFF", "\uFFFD"},
      {"\U0001F600", "\U0001F600"},
  };
  for (const auto& [piece, expected] : pieces) {
    // Up to 17 filler letters cover two eight-byte words and one byte more.
    for (std::size_t length = 0; length <= 17; ++length) {
      // Includes at == length, which puts the piece at the very end, where a cut-off sequence such
      // as E2 80 has no byte after it.
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text(length, 'a');
        text.insert(at, piece);
        std::string wanted(length, 'a');
        wanted.insert(at, expected);
        EXPECT_EQ(escaped(text), wanted) << "piece " << expected << " at " << at << " of " << length;
      }
    }
  }
}

}  // namespace
}  // namespace brindlex::host
