/*
 * Checks sha256, base64 and cspHashSource against fixed expected text. Digests arrive as 32 raw
 * bytes, so a local helper spells them in hex before they are compared.
 */
#include "host/web/sha256.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlex::host {
namespace {

std::string hex(const std::array<std::uint8_t, 32>& digest) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t byte : digest) {
    // High nibble first, so byte 0xba gives "ba"; shift and mask both stay within 0 to 15, the
    // table's range.
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

TEST(Sha256, KnownDigestsAcrossBlockBoundaries) {
  // Expected digests from sha256sum. 55 bytes is the longest message whose padding fits in
  // its block; 56 and 64 bytes need a second one.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  for (const auto& [message, digest] : cases) EXPECT_EQ(hex(sha256(message)), digest) << message.size();
}

TEST(Sha256, Base64AndTheCspSource) {
  // One, two and three bytes give two, one and no '=' signs. The bytes ff fe fd split into 63, 63,
  // 59 and 61, which reach the '/' of the standard alphabet.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& [bytes, encoded] : cases) {
    EXPECT_EQ(base64(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), encoded);
  }
  // The single quotes belong to the CSP source itself.
  EXPECT_EQ(cspHashSource("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
}

}  // namespace
}  // namespace brindlex::host
