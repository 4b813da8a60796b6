#include "host/svg/xml_escape.hpp"

#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

bool isXmlCharacter(char32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

void appendEscaped(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const platform::DecodedCodePoint decoded = platform::decodeUtf8(text, offset);
    switch (decoded.value) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      case U'"': out += "&quot;"; break;
      case U'\'': out += "&#39;"; break;
      default:
        if (!decoded.wellFormed || !isXmlCharacter(decoded.value)) {
          platform::appendUtf8(out, platform::replacementCharacter);
        } else {
          out.append(text.substr(offset, decoded.length));
        }
    }
    offset += decoded.length;
  }
}

std::string escaped(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

}  // namespace brindlex::host
