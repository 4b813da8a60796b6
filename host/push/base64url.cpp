/*
 * Converts between bytes and unpadded base64url by shifting input into a bit group and taking
 * output from its top as soon as enough bits are there. The decoder refuses irregular text instead
 * of repairing it, so whatever it accepts encodes back to the same text.
 */
#include "host/push/base64url.hpp"

#include <array>
#include <cstdint>

namespace brindlex::host {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<std::int8_t, 256> values = [] {
  std::array<std::int8_t, 256> table{};
  // -1 marks every byte outside the alphabet, "=" included.
  table.fill(-1);
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}();

}  // namespace

std::string base64UrlEncode(std::string_view bytes) {
  std::string out;
  // Four thirds of the size, rounded up: 1 byte takes 2 characters, 2 take 3, 3 take 4.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : bytes) {
    group = (group << 8U) | static_cast<unsigned char>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += alphabet[(group >> static_cast<unsigned>(bits)) & 0x3FU];
    }
  }
  // The 2 or 4 bits left are filled with zeros on the right: "A" (0x41) gives 010000 and 01|0000,
  // so "QQ".
  if (bits > 0) out += alphabet[(group << static_cast<unsigned>(6 - bits)) & 0x3FU];
  return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text) {
  // A last group of one character carries less than a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    const std::int8_t value = values[static_cast<unsigned char>(c)];
    if (value < 0) return std::nullopt;
    group = (group << 6U) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((group >> static_cast<unsigned>(bits)) & 0xFFU);
    }
  }
  // The bits left over must be zero, so that each text has one meaning.
  if ((group & ((1U << static_cast<unsigned>(bits)) - 1U)) != 0) return std::nullopt;
  return out;
}

}  // namespace brindlex::host
