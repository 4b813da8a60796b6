#include "host/geometry/rounded_number.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/digit_pairs.hpp"

namespace brindlex::host {
namespace {

constexpr std::array<double, 7> powersOfTen{1, 10, 100, 1e3, 1e4, 1e5, 1e6};

// Room for any whole number's digits; to_chars writes only what it is given room for.
constexpr std::size_t wholeDigits = 24;

// A drawing's numbers are mostly under 10,000: written from the table without counting their
// digits first, as to_chars does.
char* writeWhole(char* out, unsigned long long n) noexcept {
  const auto pair = [](char* at, unsigned long long twoDigits) {
    std::memcpy(at, &platform::digitPairs[2 * twoDigits], 2);
    return at + 2;
  };
  if (n < 10) {
    *out = static_cast<char>('0' + n);
    return out + 1;
  }
  if (n < 100) return pair(out, n);
  if (n < 1000) {
    *out = static_cast<char>('0' + n / 100);
    return pair(out + 1, n % 100);
  }
  if (n < 10000) return pair(pair(out, n / 100), n % 100);
  return std::to_chars(out, out + wholeDigits, n).ptr;
}

char* writeWhole(char* out, long long n) noexcept {
  if (n >= 0) return writeWhole(out, static_cast<unsigned long long>(n));
  *out = '-';
  return writeWhole(out + 1, 0ULL - static_cast<unsigned long long>(n));
}

// `value` rounded to `decimals` places as whole units of the last place, as the correctly rounded
// decimal conversion gives it (halfway to even). Below 2^52 units every halfway point is a double
// and the product's rounding is monotonic, so the product lands on the exact one's side of a
// halfway point or on it; on it, what the rounding left off (exact, through fma) tells the side.
// No library call but that one, rarely: a drawing writes hundreds of numbers, a date's
// thousandths (some 2^41 units) among them.
std::optional<long long> scaledIfClear(double value, int decimals) {
  if (decimals >= static_cast<int>(powersOfTen.size())) return std::nullopt;
  const double scale = powersOfTen[static_cast<std::size_t>(decimals)];
  const double scaled = value * scale;
  if (!(std::abs(scaled) < 0x1p52)) return std::nullopt;
  const auto whole = static_cast<long long>(scaled);        // toward zero
  const double rest = scaled - static_cast<double>(whole);  // exact
  const long long away = rest > 0 ? whole + 1 : whole - 1;
  const double pastHalf = std::abs(rest) - 0.5;
  if (pastHalf < 0) return whole;
  if (pastHalf > 0) return away;
  const double leftOff = std::fma(value, scale, -scaled);
  if (leftOff == 0) return whole % 2 == 0 ? whole : away;  // exactly halfway
  return (leftOff > 0) == (rest > 0) ? away : whole;
}

// Whole units of 10^-decimals written as digits, the divisions by a constant.
template <int decimals>
char* writeUnits(char* out, long long scaled) noexcept {
  constexpr auto unit = static_cast<unsigned long long>(powersOfTen[decimals]);
  const unsigned long long magnitude =
      scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
  if (scaled < 0) *out++ = '-';  // a value that rounds to zero has no sign, as "-0" becomes "0"
  out = writeWhole(out, magnitude / unit);
  unsigned long long fraction = magnitude % unit;
  if (fraction == 0) return out;
  int places = decimals;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --places;
  }
  *out++ = '.';
  char* const end = out + places;
  for (char* at = end; at-- != out; fraction /= 10) *at = static_cast<char>('0' + fraction % 10);
  return end;
}

char* writeUnits(char* out, long long scaled, int decimals) noexcept {
  switch (decimals) {
    case 0: return writeUnits<0>(out, scaled);
    case 1: return writeUnits<1>(out, scaled);
    case 2: return writeUnits<2>(out, scaled);
    case 3: return writeUnits<3>(out, scaled);
    case 4: return writeUnits<4>(out, scaled);
    case 5: return writeUnits<5>(out, scaled);
    default: return writeUnits<6>(out, scaled);
  }
}

}  // namespace

char* writeRoundedNumber(char* out, double value, int maxDecimals) noexcept {
  if (!std::isfinite(value)) {
    *out = '0';
    return out + 1;
  }
  // Whole numbers (most coordinates) are written as integers, without the decimal conversion.
  if (std::abs(value) < 1e15) {
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) return writeWhole(out, whole);
  }
  maxDecimals = std::clamp(maxDecimals, 0, 9);
  // Whole units of the last place written as digits: std::to_chars' decimal conversion costs some
  // 600 instructions a number, and a drawing writes dozens.
  if (const std::optional<long long> scaled = scaledIfClear(value, maxDecimals)) {
    return writeUnits(out, *scaled, maxDecimals);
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
