#pragma once

#include <cstddef>
#include <string>

namespace brindlex::host {

/// The most `writeRoundedNumber` writes: a sign, the 309 integer digits of the largest double,
/// a point and nine decimals.
inline constexpr std::size_t maxRoundedNumberLength = 320;

/// Writes `value` at `out` rounded to at most `maxDecimals` places (0 to 9), trailing zeros and
/// a bare point dropped: 12 → "12", 0.5 → "0.5", 1/3 → "0.33", -0.001 → "0". Non-finite values
/// write "0", since SVG has no spelling for them. `out` has room for `maxRoundedNumberLength`
/// bytes; returns the end of what it wrote.
char* writeRoundedNumber(char* out, double value, int maxDecimals = 2) noexcept;

/// `writeRoundedNumber` appended to `out`.
void appendRoundedNumber(std::string& out, double value, int maxDecimals = 2);

/// `appendRoundedNumber` into a new string.
[[nodiscard]] std::string formatNumber(double value, int maxDecimals = 2);

}  // namespace brindlex::host
