/*
 * Collects random bytes from the kernel until the buffer is full, then spells them out in hex.
 */
#include "host/simulator/access_token.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace brindlex::host {

std::expected<std::string, std::string> makeAccessToken() {
  std::array<unsigned char, 32> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      // A signal interrupted the call before it gave any bytes, so it is simply repeated.
      if (errno == EINTR) continue;
      return std::unexpected(std::string("cannot make the access token: ") + std::strerror(errno));
    }
    // A short read only moves the start on: with 20 bytes in, the next call asks for 12.
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string token;
  token.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    // High half first: 0xa7 becomes "a7".
    token += digits[byte >> 4];
    token += digits[byte & 0x0f];
  }
  return token;
}

}  // namespace brindlex::host
