// What reaches a terminal: data quoted in messages and printed output, its controls escaped.

#include "host/cli/terminal_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlex::host {
namespace {

// Feeds `terminalSafe` one string per class of character and compares the result exactly, so a
// control that slips through and a harmless character that gets escaped both fail.
TEST(TerminalText, EscapesWhatATerminalWouldActOnAndNothingElse) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text, lines and tabs", "Walk\n\tTalk \u00e9\u2026", "Walk\n\tTalk \u00e9\u2026"},
      {"C0: escape, bell, carriage return", "\x1b]0;owned\x07\r", "\\x1b]0;owned\\x07\\x0d"},
      {"DEL", "a\x7f", "a\\u007f"},
      {"C1, the one-byte escape sequence start among them", "\u009b31m \u0085 \u009f", "\\u009b31m \\u0085 \\u009f"},
      {"bidi embeddings, overrides and isolates", "\u202a\u202b\u202c\u202d\u202e \u2066\u2067\u2068\u2069",
       "\\u202a\\u202b\\u202c\\u202d\\u202e \\u2066\\u2067\\u2068\\u2069"},
      {"their neighbours are shown", "\u00a0 \u200f \u2029 \u206a \u2065", "\u00a0 \u200f \u2029 \u206a \u2065"},
      {"ill-formed UTF-8 is no control", "\xc2 \xe2\x80 \xff", "\xc2 \xe2\x80 \xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(terminalSafe(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace brindlex::host
