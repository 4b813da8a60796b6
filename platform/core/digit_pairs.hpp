#pragma once

#include <array>
#include <cstddef>

namespace platform {

/// "00" to "99", for writers that put whole numbers down two digits at a time: digit pair `n`
/// is at `2 * n`.
inline constexpr std::array<char, 200> digitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

}  // namespace platform
