#include "platform/coder/json_writer.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/byte_words.hpp"
#include "platform/core/digit_pairs.hpp"

namespace platform {
namespace {

// For each byte, the letter that follows the backslash of its escape; 0 for a byte that stands
// as it is. Control characters without a short form get 'u' (\u00XX).
constexpr std::array<char, 256> escapeLetters = [] {
  std::array<char, 256> letters{};
  for (int byte = 0; byte < 0x20; ++byte) letters[byte] = 'u';
  letters['\n'] = 'n';
  letters['\r'] = 'r';
  letters['\t'] = 't';
  letters['\b'] = 'b';
  letters['\f'] = 'f';
  letters['"'] = '"';
  letters['\\'] = '\\';
  return letters;
}();

// Whether any of the eight bytes needs an escape.
constexpr bool anyToEscape(std::uint64_t word) {
  using namespace byte_words;
  return (below(word, 0x20) | equal(word, '"') | equal(word, '\\')) != 0;
}

// Whether any byte of `text` needs an escape, read a word at a time: the texts written are
// mostly keys and names with nothing to escape, and many are shorter than a word. Overlapping
// reads are fine, since a byte looked at twice gives the same answer.
bool needsEscape(std::string_view text) noexcept {
  const char* data = text.data();
  const std::size_t size = text.size();
  if (size >= 8) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      if (anyToEscape(byte_words::load(data + i))) return true;
    }
    return i != size && anyToEscape(byte_words::load(data + size - 8));
  }
  if (size >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, data, 4);
    std::memcpy(&last, data + size - 4, 4);
    return anyToEscape(first | (std::uint64_t{last} << 32));
  }
  if (size == 0) return false;
  // One to three bytes, the rest of the word filled with a letter that stands as it is.
  const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(data[i])}; };
  return anyToEscape((byte_words::everyByte('a') << 24) | byte(0) | (byte(size / 2) << 8) | (byte(size - 1) << 16));
}

// The text with its escapes; runs between them go in whole.
void appendEscaped(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const char letter = escapeLetters[byte];
    if (letter == 0) continue;
    out.append(text.data() + runStart, i - runStart);
    runStart = i + 1;
    if (letter == 'u') {
      const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
      out.append(escape, sizeof escape);
    } else {
      const char escape[] = {'\\', letter};
      out.append(escape, sizeof escape);
    }
  }
  out.append(text.data() + runStart, text.size() - runStart);
}

// The text of a whole number below 10^15 in magnitude, as std::to_chars would write it: the
// digits, or the scientific form where that is shorter ("8e+08" for 800000000). The digits go
// two at a time to the end of a buffer and out as one copy of its fixed width, without a call:
// the dates of a timer's range take this path at every update.
char* writeWholeNumber(char* at, std::int64_t whole) noexcept {
  if (whole < 0) {
    *at++ = '-';
    whole = -whole;
  }
  constexpr std::size_t width = 16;  // 15 digits at most
  char digits[2 * width]{};          // the digits end at `width`; a copy of `width` from their start stays inside
  char* begin = digits + width;
  auto rest = static_cast<std::uint64_t>(whole);
  for (; rest >= 100; rest /= 100) {
    begin -= 2;
    std::memcpy(begin, &digitPairs[2 * (rest % 100)], 2);
  }
  if (rest >= 10) {
    begin -= 2;
    std::memcpy(begin, &digitPairs[2 * rest], 2);
  } else {
    *--begin = static_cast<char>('0' + rest);
  }
  const auto length = static_cast<std::size_t>(digits + width - begin);
  std::size_t significant = length;
  while (significant > 1 && begin[significant - 1] == '0') --significant;
  const std::size_t exponent = length - 1;
  const std::size_t scientific = significant + (significant > 1 ? 1 : 0) + 4;  // "e+" and two digits
  if (length <= scientific) {
    std::memcpy(at, begin, width);
    return at + length;
  }
  *at++ = begin[0];
  if (significant > 1) {
    *at++ = '.';
    std::memcpy(at, begin + 1, width);
    at += significant - 1;
  }
  *at++ = 'e';
  *at++ = '+';
  *at++ = static_cast<char>('0' + exponent / 10);
  *at++ = static_cast<char>('0' + exponent % 10);
  return at;
}

// Whether `value` takes the whole-number path. Compares and a conversion only, no call into
// the maths library: this runs for nearly every number written.
bool isSmallWhole(double value) noexcept {
  return value > -1e15 && value < 1e15 && value == static_cast<double>(static_cast<std::int64_t>(value));
}

// `text` as a string literal, with a comma before it and a colon after it as asked. Text that
// needs no escape, nearly all of it, goes in with one pass and one check of the buffer's room.
void appendQuoted(std::string& out, bool comma, std::string_view text, bool colon) {
  const std::size_t start = out.size();
  bool plain = true;
  // The size handed to the writer is ignored: libstdc++ 12 may pass the grown capacity there.
  out.resize_and_overwrite(start + comma + text.size() + 2 + colon, [&](char* data, std::size_t) {
    char* at = data + start;
    if (comma) *at++ = ',';
    char* end = writePlainJsonString<false>(at, text);
    if (end == nullptr) {
      plain = false;
      return start;
    }
    if (colon) *end++ = ':';
    return static_cast<std::size_t>(end - data);
  });
  if (plain) return;
  if (comma) out.push_back(',');
  out.reserve(out.size() + text.size() + 3);
  out.push_back('"');
  appendEscaped(out, text);
  out.push_back('"');
  if (colon) out.push_back(':');
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) { appendQuoted(out, false, text, false); }

char* writeOtherNumber(char* at, double value) noexcept {
  // The sign of zero goes through to_chars, which keeps it.
  if (isSmallWhole(value) && !(value == 0 && std::signbit(value))) {
    return writeWholeNumber(at, static_cast<std::int64_t>(value));
  }
  return std::to_chars(at, at + maxNumberTextLength, value).ptr;
}

std::size_t jsonStringLength(std::string_view text) noexcept {
  std::size_t length = text.size() + 2;
  if (!needsEscape(text)) return length;
  for (const char c : text) {
    const char letter = escapeLetters[static_cast<unsigned char>(c)];
    if (letter != 0) length += letter == 'u' ? 5 : 1;
  }
  return length;
}

char* writeJsonString(char* at, std::string_view text) noexcept {
  *at++ = '"';
  if (!needsEscape(text)) {
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
  } else {
    static constexpr char hex[] = "0123456789abcdef";
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      const char letter = escapeLetters[byte];
      if (letter == 0) {
        *at++ = c;
      } else if (letter == 'u') {
        const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
        std::memcpy(at, escape, sizeof escape);
        at += sizeof escape;
      } else {
        *at++ = '\\';
        *at++ = letter;
      }
    }
  }
  *at++ = '"';
  return at;
}

void JsonWriter::open(char bracket) {
  std::string& out = *buffer();
  if (needsComma_) out.push_back(',');
  out.push_back(bracket);
  ++depth_;
  needsComma_ = false;
}

void JsonWriter::close(char bracket) {
  buffer()->push_back(bracket);
  if (depth_ > 0) --depth_;
  needsComma_ = depth_ > 0;
}

void JsonWriter::scalar(std::string_view text) {
  std::string& out = *buffer();
  if (needsComma_) out.push_back(',');
  out.append(text.data(), text.size());
  needsComma_ = depth_ > 0;
}

void JsonWriter::key(std::string_view name) {
  appendQuoted(*buffer(), needsComma_, name, true);
  needsComma_ = false;
}

void JsonWriter::string(std::string_view text) {
  appendQuoted(*buffer(), needsComma_, text, false);
  needsComma_ = depth_ > 0;
}

void JsonWriter::number(double value) {
  // "-0" reads back as the integer zero, which has no sign; "-0.0" keeps it.
  if (value == 0 && std::signbit(value)) {
    scalar("-0.0");
    return;
  }
  char digits[maxNumberTextLength];
  char* const end = writeShortestNumber(digits, value);
  // By length, not as an iterator range: clang 14 with libstdc++ 12 copies the whole string
  // for every range append.
  scalar(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void JsonWriter::number(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  scalar(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void JsonWriter::boolean(bool value) { scalar(value ? "true" : "false"); }

void JsonWriter::null() { scalar("null"); }

void JsonWriter::raw(std::string_view json) { scalar(json); }

std::string& JsonWriter::valueInPlace() {
  std::string& out = *buffer();
  if (needsComma_) out.push_back(',');
  needsComma_ = depth_ > 0;
  return out;
}

}  // namespace platform
