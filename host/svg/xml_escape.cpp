#include "host/svg/xml_escape.hpp"

#include <array>
#include <cstdint>

#include "platform/core/byte_words.hpp"
#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

// What a byte asks of the escaper; most stand as they are.
enum class ByteClass : std::uint8_t { plain, markup, control, nonAscii };

constexpr std::array<ByteClass, 256> byteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (int byte = 0; byte < 0x20; ++byte) classes[byte] = ByteClass::control;
  classes['\t'] = classes['\n'] = classes['\r'] = ByteClass::plain;
  for (const char c : {'&', '<', '>', '"', '\''}) classes[static_cast<unsigned char>(c)] = ByteClass::markup;
  for (int byte = 0x80; byte < 0x100; ++byte) classes[byte] = ByteClass::nonAscii;
  return classes;
}();

// Non-zero when one of the eight bytes may need more than copying. Tab, line feed and carriage
// return are caught with the other control characters and let through one by one.
constexpr std::uint64_t mayNeedWork(std::uint64_t word) noexcept {
  using namespace platform::byte_words;
  return below(word, 0x20) | nonAscii(word) | equal(word, '&') | equal(word, '<') | equal(word, '>') |
         equal(word, '"') | equal(word, '\'');
}

std::string_view reference(char markup) noexcept {
  switch (markup) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return "&#39;";
  }
}

// What XML can carry at all, beyond the bytes of ASCII.
bool isXmlCharacter(char32_t c) noexcept { return c != 0xFFFE && c != 0xFFFF; }

}  // namespace

void appendEscaped(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size());
  const char* data = text.data();
  const std::size_t size = text.size();
  // Bytes from `runStart` on stand as they are, up to the one being looked at.
  std::size_t runStart = 0;
  std::size_t i = 0;
  while (i < size) {
    while (i + 8 <= size && mayNeedWork(platform::byte_words::load(data + i)) == 0) i += 8;
    if (i == size) break;
    const char c = data[i];
    switch (byteClasses[static_cast<unsigned char>(c)]) {
      case ByteClass::plain: ++i; continue;
      case ByteClass::markup:
        out.append(data + runStart, i - runStart);
        out += reference(c);
        ++i;
        break;
      case ByteClass::control:
        out.append(data + runStart, i - runStart);
        platform::appendUtf8(out, platform::replacementCharacter);
        ++i;
        break;
      case ByteClass::nonAscii: {
        const platform::DecodedCodePoint decoded = platform::decodeUtf8(text, i);
        if (decoded.wellFormed && isXmlCharacter(decoded.value)) {
          i += decoded.length;
          continue;
        }
        out.append(data + runStart, i - runStart);
        platform::appendUtf8(out, platform::replacementCharacter);
        i += decoded.length;
        break;
      }
    }
    runStart = i;
  }
  out.append(data + runStart, size - runStart);
}

std::string escaped(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

}  // namespace brindlex::host
