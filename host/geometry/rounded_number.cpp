#include "host/geometry/rounded_number.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace brindlex::host {
namespace {

constexpr std::array<double, 7> powersOfTen{1, 10, 100, 1e3, 1e4, 1e5, 1e6};

// `value` rounded to `decimals` places as whole units of the last place, where that is sure to
// be what the correctly rounded decimal conversion gives: none near a halfway point, where the
// product's own rounding could tip it. Below 2^33 units the product is off by under 1e-6.
std::optional<long long> scaledIfClear(double value, int decimals) {
  if (decimals >= static_cast<int>(powersOfTen.size())) return std::nullopt;
  const double scale = powersOfTen[static_cast<std::size_t>(decimals)];
  if (!(std::abs(value) * scale < 0x1p33)) return std::nullopt;
  const double nearest = std::nearbyint(value * scale);
  // What the rounding left off, with one rounding error only.
  const double rest = std::fma(value, scale, -nearest);
  if (std::abs(std::abs(rest) - 0.5) < 1e-6) return std::nullopt;
  return static_cast<long long>(nearest);
}

}  // namespace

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
  // Whole units of the last place written as digits: std::to_chars' decimal conversion costs some
  // 600 instructions a number, and a drawing writes dozens.
  if (const std::optional<long long> scaled = scaledIfClear(value, maxDecimals)) {
    const unsigned long long magnitude =
        *scaled < 0 ? 0ULL - static_cast<unsigned long long>(*scaled) : static_cast<unsigned long long>(*scaled);
    const auto unit = static_cast<unsigned long long>(powersOfTen[static_cast<std::size_t>(maxDecimals)]);
    if (*scaled < 0) out += '-';  // a value that rounds to zero has no sign, as "-0" becomes "0"
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude / unit).ptr);
    unsigned long long fraction = magnitude % unit;
    if (fraction == 0) return;
    int places = maxDecimals;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --places;
    }
    out += '.';
    char* end = digits + places;
    for (char* at = end; at-- != digits; fraction /= 10) *at = static_cast<char>('0' + fraction % 10);
    out.append(digits, end);
    return;
  }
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
