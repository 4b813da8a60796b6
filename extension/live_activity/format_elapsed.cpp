#include "extension/live_activity/format_elapsed.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace brindlex {

std::string formatElapsed(double seconds) {
  const double whole = std::floor(seconds);
  // 2^63 is exactly representable; the range check must come before the conversion, which is
  // undefined for values it can't hold (NaN fails both comparisons).
  constexpr double twoToThe63 = 9223372036854775808.0;
  if (!(whole >= -twoToThe63 && whole < twoToThe63)) return "--:--";
  const auto n = static_cast<std::int64_t>(whole);

  // Truncating division and remainder, as C++ defines them; none can overflow, since no
  // divisor is -1.
  const std::int64_t minutes = (n % 3600) / 60;
  const std::int64_t secs = n % 60;
  // Written with to_chars rather than snprintf, which parses its format at every update: the
  // same text as printf's "%02d" (zero-padded to two places; a negative part keeps its sign
  // unpadded) and "%d", ASCII digits, no grouping.
  std::string text;
  const auto part = [&text](std::int64_t value, bool padded) {
    if (padded && value >= 0 && value < 10) text += '0';
    char digits[24];  // 19 digits and a sign at most
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  };
  if (n >= 3600) {
    part(n / 3600, false);
    text += ':';
  }
  part(minutes, true);
  text += ':';
  part(secs, true);
  return text;
}

}  // namespace brindlex
