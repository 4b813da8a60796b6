// Arbitrary text through the SVG writer's escaping: what comes out is valid UTF-8 that XML can
// carry in character data and in a quoted attribute (no raw markup characters, no forbidden
// controls, every '&' one of the five references), and it reads back as the text itself
// whenever the text could be carried at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "host/svg/xml_escape.hpp"
#include "platform/core/text.hpp"

namespace {

constexpr std::string_view references[][2] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"},
};

// The escaped text read back as an XML reader would, or nothing at a reference it can't read.
bool readBack(std::string_view escaped, std::string& out) {
  for (std::size_t i = 0; i < escaped.size();) {
    if (escaped[i] != '&') {
      out += escaped[i++];
      continue;
    }
    bool known = false;
    for (const auto& [reference, character] : references) {
      if (escaped.substr(i).starts_with(reference)) {
        out += character;
        i += reference.size();
        known = true;
        break;
      }
    }
    if (!known) return false;
  }
  return true;
}

// Whether XML 1.0 can carry the character data as it is: valid UTF-8 without the controls and
// non-characters it forbids.
bool carriable(std::string_view text) {
  if (!platform::isValidUtf8(text)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
    if (byte == 0xef && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xbf &&
        static_cast<unsigned char>(text[i + 2]) >= 0xbe) {
      return false;  // U+FFFE, U+FFFF
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  const std::string out = brindlex::host::escaped(text);

  fuzz::check(platform::isValidUtf8(out), "the escaped text is valid UTF-8");
  fuzz::check(carriable(out), "the escaped text holds nothing XML forbids");
  for (const char c : out) fuzz::check(c != '<' && c != '>' && c != '"' && c != '\'', "no raw markup character");

  std::string back;
  fuzz::check(readBack(out, back), "every '&' starts one of the five references");
  if (carriable(text)) fuzz::check(back == text, "text XML can carry reads back as itself", out);

  // Appending escapes the same way, after whatever the buffer held.
  std::string appended = "<t>";
  brindlex::host::appendEscaped(appended, text);
  fuzz::check(appended == "<t>" + out, "appending escapes as a new string does");
  return 0;
}
