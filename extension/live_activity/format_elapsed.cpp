#include "extension/live_activity/format_elapsed.hpp"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>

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
  // printf's %d rules in the C locale: ASCII digits, no grouping. 20 digits, a sign and the
  // separators fit easily.
  char text[64];
  if (n < 3600) {
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, minutes, secs);
  } else {
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ":%02" PRId64, n / 3600, minutes, secs);
  }
  return text;
}

}  // namespace brindlex
