#include "host/svg/xml_escape.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Whether one of the sixteen bytes at `bytes` may need more than copying, as `mayNeedWork` tells
// of eight. With SSE2 (every x86-64 has it) the sixteen are tested at once, in a fifth of the
// instructions: values are tested whole before anything else is done with them.
bool blockMayNeedWork(const char* bytes) noexcept {
#if defined(__SSE2__)
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  // Signed, bytes from 0x80 up are below zero: one test finds them and the control characters.
  __m128i found = _mm_cmplt_epi8(block, _mm_set1_epi8(0x20));
  for (const char markup : {'&', '<', '>', '"', '\''}) {
    found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(markup)));
  }
  return _mm_movemask_epi8(found) != 0;
#else
  return (mayNeedWork(platform::byte_words::load(bytes)) | mayNeedWork(platform::byte_words::load(bytes + 8))) != 0;
#endif
}

// What XML can carry at all, beyond the bytes of ASCII.
bool isXmlCharacter(char32_t c) noexcept { return c != 0xFFFE && c != 0xFFFF; }

// U+FFFD in UTF-8, for what XML can't carry.
constexpr std::string_view replacementBytes = "\xEF\xBF\xBD";

// Escapes `text` from byte `from` on, which is the first that may need work; the bytes before
// it are written already.
char* escapeFrom(char* out, std::string_view text, std::size_t from) noexcept {
  const char* data = text.data();
  const std::size_t size = text.size();
  out += from;
  const auto copy = [&out](const char* bytes, std::size_t length) {
    if (length == 0) return;  // an empty text may hold no pointer
    std::memcpy(out, bytes, length);
    out += length;
  };
  // Bytes from `runStart` on stand as they are, up to the one being looked at.
  std::size_t runStart = from;
  std::size_t i = from;
  while (i < size) {
    while (i + 8 <= size && mayNeedWork(platform::byte_words::load(data + i)) == 0) i += 8;
    if (i == size) break;
    const char c = data[i];
    switch (byteClasses[static_cast<unsigned char>(c)]) {
      case ByteClass::plain: ++i; continue;
      case ByteClass::markup: {
        copy(data + runStart, i - runStart);
        const std::string_view replacement = reference(c);
        copy(replacement.data(), replacement.size());
        ++i;
        break;
      }
      case ByteClass::control:
        copy(data + runStart, i - runStart);
        copy(replacementBytes.data(), replacementBytes.size());
        ++i;
        break;
      case ByteClass::nonAscii: {
        const platform::DecodedCodePoint decoded = platform::decodeUtf8(text, i);
        if (decoded.wellFormed && isXmlCharacter(decoded.value)) {
          i += decoded.length;
          continue;
        }
        copy(data + runStart, i - runStart);
        copy(replacementBytes.data(), replacementBytes.size());
        i += decoded.length;
        break;
      }
    }
    runStart = i;
  }
  copy(data + runStart, size - runStart);
  return out;
}

}  // namespace

char* writeEscaped(char* out, std::string_view text) noexcept {
  const std::size_t size = text.size();
  if (size == 0) return out;
  // Most values need nothing: copied whole, then tested where they now stand a block at a time,
  // the last block too, padded with spaces (which stand as they are) in the room past the copy.
  std::memset(out + size, ' ', 16);
  std::memcpy(out, text.data(), size);
  for (std::size_t i = 0; i < size; i += 16) {
    if (blockMayNeedWork(out + i)) return escapeFrom(out, text, i);
  }
  return out + size;
}

void appendEscaped(std::string& out, std::string_view text) {
  const std::size_t size = out.size();
  // Written in place into room for the longest; the string keeps only what was written.
  out.resize_and_overwrite(size + maxEscapedLength(text.size()), [&](char* data, std::size_t) {
    return static_cast<std::size_t>(writeEscaped(data + size, text) - data);
  });
}

std::string escaped(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

}  // namespace brindlex::host
