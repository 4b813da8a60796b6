#include "host/geometry/rounded_number.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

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

// Room for any whole number's digits; to_chars writes only what it is given room for.
constexpr std::size_t wholeDigits = 24;

}  // namespace

char* writeRoundedNumber(char* out, double value, int maxDecimals) noexcept {
  if (!std::isfinite(value)) {
    *out = '0';
    return out + 1;
  }
  // Whole numbers (most coordinates) are written as integers, without the decimal conversion.
  if (std::abs(value) < 1e15 && value == std::trunc(value)) {
    return std::to_chars(out, out + wholeDigits, static_cast<long long>(value)).ptr;
  }
  maxDecimals = std::clamp(maxDecimals, 0, 9);
  // Whole units of the last place written as digits: std::to_chars' decimal conversion costs some
  // 600 instructions a number, and a drawing writes dozens.
  if (const std::optional<long long> scaled = scaledIfClear(value, maxDecimals)) {
    const unsigned long long magnitude =
        *scaled < 0 ? 0ULL - static_cast<unsigned long long>(*scaled) : static_cast<unsigned long long>(*scaled);
    const auto unit = static_cast<unsigned long long>(powersOfTen[static_cast<std::size_t>(maxDecimals)]);
    if (*scaled < 0) *out++ = '-';  // a value that rounds to zero has no sign, as "-0" becomes "0"
    out = std::to_chars(out, out + wholeDigits, magnitude / unit).ptr;
    unsigned long long fraction = magnitude % unit;
    if (fraction == 0) return out;
    int places = maxDecimals;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --places;
    }
    *out++ = '.';
    char* const end = out + places;
    for (char* at = end; at-- != out; fraction /= 10) *at = static_cast<char>('0' + fraction % 10);
    return end;
  }
  const auto [end, error] =
      std::to_chars(out, out + maxRoundedNumberLength, value, std::chars_format::fixed, maxDecimals);
  if (error != std::errc{}) {
    *out = '0';
    return out + 1;
  }
  char* last = end;
  if (std::find(out, last, '.') != last) {
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
  }
  if (last - out == 2 && std::memcmp(out, "-0", 2) == 0) {
    *out = '0';
    return out + 1;
  }
  return last;
}

void appendRoundedNumber(std::string& out, double value, int maxDecimals) {
  // Left uninitialised: only what is written is read.
  std::array<char, maxRoundedNumberLength> digits;
  out.append(digits.data(), writeRoundedNumber(digits.data(), value, maxDecimals));
}

std::string formatNumber(double value, int maxDecimals) {
  std::string out;
  appendRoundedNumber(out, value, maxDecimals);
  return out;
}

}  // namespace brindlex::host
