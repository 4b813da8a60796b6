#pragma once

#include <string>

namespace brindlex::host {

/// Appends `value` rounded to at most `maxDecimals` places, trailing zeros and a bare point
/// dropped: 12 → "12", 0.5 → "0.5", 1/3 → "0.33", -0.001 → "0". Non-finite values write "0",
/// since SVG has no spelling for them.
void appendRoundedNumber(std::string& out, double value, int maxDecimals = 2);

/// `appendRoundedNumber` into a new string.
[[nodiscard]] std::string formatNumber(double value, int maxDecimals = 2);

}  // namespace brindlex::host
