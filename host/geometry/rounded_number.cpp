#include "host/geometry/rounded_number.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace brindlex::host {

void appendRoundedNumber(std::string& out, double value, int maxDecimals) {
  if (!std::isfinite(value)) {
    out += '0';
    return;
  }
  // Whole numbers (most coordinates) are written as integers, without the decimal conversion.
  if (std::abs(value) < 1e15 && value == std::trunc(value)) {
    char digits[24];
    const auto whole = static_cast<long long>(value);
    out.append(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
    return;
  }
  maxDecimals = std::clamp(maxDecimals, 0, 9);
  // Room for the 309 integer digits of the largest double, the point and the decimals; left
  // uninitialised, since to_chars writes what is read.
  std::array<char, 330> buffer;
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, maxDecimals);
  if (error != std::errc{}) {
    out += '0';
    return;
  }
  std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  if (text == "-0") text = "0";
  out += text;
}

std::string formatNumber(double value, int maxDecimals) {
  std::string out;
  appendRoundedNumber(out, value, maxDecimals);
  return out;
}

}  // namespace brindlex::host
