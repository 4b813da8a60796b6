#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/byte_words.hpp"

namespace platform {

/// The longest text `writeShortestNumber` writes ("-2.2250738585072014e-308").
inline constexpr std::size_t maxNumberTextLength = 24;

// The texts of the numbers a view tree holds nearly all of: small whole numbers and the 255ths
// of colour components. Both tables are made while compiling, so a lookup costs no check of
// whether they are ready; each entry is copied whole and the cursor advanced by its length.
namespace number_texts {

/// A number's text in a fixed width of eight bytes, its length in the last.
struct WholeText {
  char text[7];
  std::uint8_t length;
};
/// A number's text in a fixed width of `maxNumberTextLength` bytes, its length in the last.
struct NumberText {
  char text[maxNumberTextLength - 1];
  std::uint8_t length;
};
struct FractionText {
  double value;
  NumberText text;
};

inline constexpr std::size_t wholeCount = 1024;

/// The digits of 0 to `wholeCount - 1` (none of them is shorter in the scientific form).
inline constexpr std::array<WholeText, wholeCount> wholeTexts = [] {
  std::array<WholeText, wholeCount> table{};
  for (std::size_t n = 0; n < wholeCount; ++n) {
    char digits[7]{};
    std::size_t length = 0;
    for (std::size_t rest = n; length == 0 || rest > 0; rest /= 10)
      digits[length++] = static_cast<char>('0' + rest % 10);
    for (std::size_t i = 0; i < length; ++i) table[n].text[i] = digits[length - 1 - i];
    table[n].length = static_cast<std::uint8_t>(length);
  }
  return table;
}();

// Wide enough for a significand times a power of ten up to 10^20, exactly.
__extension__ using Wide = unsigned __int128;

/// The shortest text that reads back as k/255 (0 < k < 255), found as std::to_chars finds it:
/// the fewest digits after the point that land inside the value's rounding interval (its ends
/// included when the significand is even, as reading rounds to even), the nearer of two such.
/// All of these are below 1 and at least 1/255, where the fixed form is always the shorter.
constexpr FractionText fractionText(int k) {
  FractionText entry{};
  entry.value = k / 255.0;
  const auto bits = std::bit_cast<std::uint64_t>(entry.value);
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  // value = significand / 2^shift; no k/255 is a power of two, so both neighbours are equally far.
  const int shift = 1075 - static_cast<int>(bits >> 52);
  if (significand == std::uint64_t{1} << 52) throw "a power of two has a narrower interval below";
  const bool even = significand % 2 == 0;
  Wide ten = 1;
  for (std::size_t places = 1; places <= 20; ++places) {
    ten *= 10;
    const Wide scaled = Wide{significand} * ten;  // value · 10^places · 2^shift
    const Wide below = scaled >> shift;           // the candidates `below` and `below + 1`
    // The distance of candidate / 10^places from the value, times 10^places · 2^(shift + 1)...
    const auto distance = [&](Wide candidate) {
      const Wide a = candidate << (shift + 1);
      const Wide b = scaled << 1;
      return a > b ? a - b : b - a;
    };
    // ...against half the gap between neighbouring doubles, 2^-(shift + 1), times the same.
    const auto inside = [&](Wide d) { return d < ten || (even && d == ten); };
    const Wide downDistance = distance(below);
    const Wide upDistance = distance(below + 1);
    if (!inside(downDistance) && !inside(upDistance)) continue;
    if (inside(downDistance) && inside(upDistance) && downDistance == upDistance) throw "a tie";
    Wide digits = inside(downDistance) && (!inside(upDistance) || downDistance < upDistance) ? below : below + 1;
    entry.text.text[0] = '0';
    entry.text.text[1] = '.';
    for (std::size_t i = places; i > 0; --i, digits /= 10)
      entry.text.text[1 + i] = static_cast<char>('0' + digits % 10);
    entry.text.length = static_cast<std::uint8_t>(2 + places);
    return entry;
  }
  throw "no text of up to 20 places";
}

/// The text of each k/255; those of 0 and 1 are whole and never looked up here.
inline constexpr std::array<FractionText, 256> fractionTexts = [] {
  std::array<FractionText, 256> table{};
  for (int k = 1; k < 255; ++k) table[static_cast<std::size_t>(k)] = fractionText(k);
  table[255].value = 1;
  return table;
}();

}  // namespace number_texts

/// Writes `value` at `at` if it is one of the numbers of the tables above (a whole number from
/// 0 to `wholeCount - 1`, or k/255); returns the end, or null for any other number.
inline char* writeTabledNumber(char* at, double value) noexcept {
  using namespace number_texts;
  // Compares and a conversion only: this runs for nearly every number written. NaN fails the first.
  if (value >= 0 && value < static_cast<double>(wholeCount)) {
    const auto whole = static_cast<std::uint32_t>(value);
    if (static_cast<double>(whole) == value) {
      // The sign of zero is kept, as to_chars keeps it ("-0").
      if (whole != 0 || !std::signbit(value)) {
        std::memcpy(at, &wholeTexts[whole], sizeof(WholeText));
        return at + wholeTexts[whole].length;
      }
    } else if (whole == 0) {
      // NOLINTNEXTLINE(bugprone-incorrect-roundings): only picks the entry to try; the check below decides
      const FractionText& entry = fractionTexts[static_cast<std::size_t>(value * 255 + 0.5)];
      if (entry.value == value) {
        std::memcpy(at, &entry.text, sizeof(NumberText));
        return at + entry.text.length;
      }
    }
  }
  return nullptr;
}

/// `writeShortestNumber` for the numbers outside the tables.
char* writeOtherNumber(char* at, double value) noexcept;

/// Writes the shortest text that reads back as the finite `value` (as `std::to_chars` gives it)
/// at `at`, which has room for `maxNumberTextLength` bytes; returns the end. Whole numbers and
/// the 255ths of colour components (0.9254901960784314) take fast paths of their own.
inline char* writeShortestNumber(char* at, double value) noexcept {
  if (char* end = writeTabledNumber(at, value)) return end;
  return writeOtherNumber(at, value);
}

/// Writes `text` as a JSON string literal at `at`, which has room for `text.size() + 2` bytes,
/// if no byte of it needs an escape (nor, when `asciiOnly`, lies outside ASCII); returns the
/// end, or null when some byte does, leaving what it wrote to be written over. One pass: it
/// copies a word at a time while it looks. Overlapping words are fine: a byte copied twice is
/// the same byte.
template <bool asciiOnly>
inline char* writePlainJsonString(char* at, std::string_view text) noexcept {
  using namespace byte_words;
  const auto special = [](std::uint64_t word) {
    const std::uint64_t escaped = below(word, 0x20) | equal(word, '"') | equal(word, '\\');
    return asciiOnly ? escaped | nonAscii(word) : escaped;
  };
  const char* from = text.data();
  const std::size_t size = text.size();
  char* to = at + 1;
  std::uint64_t found = 0;
  *at = '"';
  if (size >= 8) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      const std::uint64_t word = load(from + i);
      found |= special(word);
      std::memcpy(to + i, &word, 8);
    }
    if (i != size) {
      const std::uint64_t word = load(from + size - 8);
      found |= special(word);
      std::memcpy(to + size - 8, &word, 8);
    }
  } else if (size >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, from, 4);
    std::memcpy(&last, from + size - 4, 4);
    found = special(first | (std::uint64_t{last} << 32));
    std::memcpy(to, &first, 4);
    std::memcpy(to + size - 4, &last, 4);
  } else if (size > 0) {
    // One to three bytes, the rest of the word filled with a letter that stands as it is.
    const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(from[i])}; };
    found = special((everyByte('a') << 24) | byte(0) | (byte(size / 2) << 8) | (byte(size - 1) << 16));
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
  to[size] = '"';
  return found == 0 ? to + size + 1 : nullptr;
}

/// Writes `text` as a JSON string literal, quotes included, at `at`, which has room for
/// `jsonStringRoom(text)` bytes; returns the end.
char* writeJsonString(char* at, std::string_view text) noexcept;
/// The length of `text` as a JSON string literal, quotes included.
[[nodiscard]] std::size_t jsonStringLength(std::string_view text) noexcept;
[[nodiscard]] constexpr std::size_t jsonStringRoom(std::string_view text) noexcept { return 6 * text.size() + 2; }

/// Writes compact JSON into a string: the one place that knows JSON's escaping and number
/// form, shared by the coder's encoder and the view trees' JSON form.
///
/// The writer trusts its caller for structure (keys only inside objects, balanced begin/end);
/// it checks nothing about content. Texts must be valid UTF-8: callers that take outside
/// text check it first (the encoder refuses ill-formed text).
class JsonWriter {
 public:
  JsonWriter() = default;
  /// Writes into `out` (appending), so that a caller can reuse one buffer across documents.
  explicit JsonWriter(std::string& out) : external_(&out) {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  /// The key of the next member of the current object.
  void key(std::string_view name);

  void string(std::string_view text);
  /// Shortest form that reads back to the same double. The caller must not pass a non-finite one.
  void number(double value);
  void number(std::int64_t value);
  void boolean(bool value);
  void null();
  /// The text, or null where there is none.
  void stringOrNull(std::optional<std::string_view> text) {
    if (text) {
      string(*text);
    } else {
      null();
    }
  }

  /// Appends an already-encoded JSON value as it stands.
  void raw(std::string_view json);
  /// The buffer, after the separator one value needs: the caller appends exactly one encoded
  /// value to it in place (a view tree written straight into the response).
  [[nodiscard]] std::string& valueInPlace();

  [[nodiscard]] const std::string& str() const noexcept { return *buffer(); }
  [[nodiscard]] std::string take() && { return std::move(*buffer()); }

 private:
  void open(char bracket);
  void close(char bracket);
  // Appends `text` after the separator a value needs, then records that the current
  // container holds a member.
  void scalar(std::string_view text);
  std::string* buffer() noexcept { return external_ ? external_ : &own_; }
  const std::string* buffer() const noexcept { return external_ ? external_ : &own_; }

  std::string own_;
  std::string* external_ = nullptr;
  std::size_t depth_ = 0;
  // Whether the next member or element needs a comma before it. A closed container is itself
  // a member of its parent, so no per-level record is needed.
  bool needsComma_ = false;
};

/// Appends `text` to `out` as a JSON string literal, quotes included.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace platform
