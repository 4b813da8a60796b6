#include "host/cli/terminal_text.hpp"

namespace brindlex::host {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

}  // namespace

std::string terminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f) {
      out += "\\x";
      out += hexDigits[byte >> 4];
      out += hexDigits[byte & 15];
    } else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      const auto c1 = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out += hexDigits[c1 >> 4];
      out += hexDigits[c1 & 15];
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace brindlex::host
