#pragma once

#include <cstdint>
#include <cstring>

// Tests on eight bytes at once, for scanners that look for the few bytes needing attention in
// text that is mostly plain. Each test gives a mask that is non-zero exactly when some byte
// matches (it doesn't tell which); masks combine with |, without branches.
namespace platform::byte_words {

/// `byte` in each of the eight bytes of a word.
[[nodiscard]] constexpr std::uint64_t everyByte(unsigned char byte) noexcept { return 0x0101010101010101ULL * byte; }

/// Non-zero when some byte of `word` is below `limit`, which must be at most 0x80.
[[nodiscard]] constexpr std::uint64_t below(std::uint64_t word, unsigned char limit) noexcept {
  return (word - everyByte(limit)) & ~word & everyByte(0x80);
}

/// Non-zero when some byte of `word` is `byte`.
[[nodiscard]] constexpr std::uint64_t equal(std::uint64_t word, unsigned char byte) noexcept {
  return below(word ^ everyByte(byte), 1);
}

/// Non-zero when some byte of `word` is 0x80 or above, outside ASCII.
[[nodiscard]] constexpr std::uint64_t nonAscii(std::uint64_t word) noexcept { return word & everyByte(0x80); }

/// The eight bytes at `bytes` as one word, in memory order.
[[nodiscard]] inline std::uint64_t load(const char* bytes) noexcept {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace platform::byte_words
