#include "host/svg/xml_escape.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlex::host {
namespace {

TEST(XmlEscape, MarkupCharactersBecomeReferences) {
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

}  // namespace
}  // namespace brindlex::host
