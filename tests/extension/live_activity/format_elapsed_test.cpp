#include "extension/live_activity/format_elapsed.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brindlex {
namespace {

TEST(FormatElapsed, ClockText) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double seconds;
    std::string_view text;
  };
  const Case cases[] = {
      // Short form below an hour, long form from it; fractions never round up.
      {0, "00:00"},
      {-0.0, "00:00"},
      {0.999, "00:00"},
      {59.99, "00:59"},
      {60, "01:00"},
      {61.5, "01:01"},
      {3599, "59:59"},
      {3599.9, "59:59"},
      {3600, "1:00:00"},
      {3661, "1:01:01"},
      {36000, "10:00:00"},
      {360000, "100:00:00"},
      {86399.5, "23:59:59"},
      // Negatives keep the truncated quotient's and remainder's signs.
      {-0.5, "00:-1"},
      {-1.5, "00:-2"},
      {-59, "00:-59"},
      {-60, "-1:00"},
      {-61, "-1:-1"},
      {-3599, "-59:-59"},
      {-3600, "00:00"},
      {-3661, "-1:-1"},
      {-7322, "-2:-2"},
      // The signed 64-bit range: -2^63 is inside, 2^63 is not.
      {-9223372036854775808.0, "-30:-8"},
      {9223372036854774784.0, "2562047788015215:13:04"},  // the largest double below 2^63
      {9223372036854775808.0, "--:--"},
      {1e19, "--:--"},
      {-9.3e18, "--:--"},
      {-9223372036854777856.0, "--:--"},  // the next double below -2^63
      // Nothing to tell.
      {std::nan(""), "--:--"},
      {-std::nan(""), "--:--"},
      {infinity, "--:--"},
      {-infinity, "--:--"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatElapsed(c.seconds), c.text) << c.seconds;
}

TEST(FormatElapsed, ShortFormAlwaysHasTwoMinuteAndTwoSecondDigits) {
  for (int s = 0; s < 3600; ++s) {
    const std::string text = formatElapsed(s);
    ASSERT_EQ(text.size(), 5u) << s;
    EXPECT_EQ(text, (s / 60 < 10 ? "0" : "") + std::to_string(s / 60) + ':' + (s % 60 < 10 ? "0" : "") +
                        std::to_string(s % 60));
  }
}

}  // namespace
}  // namespace brindlex
