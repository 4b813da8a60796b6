/*
 * Checks the clock text that timerText gives for an interval, an optional pause time and the
 * current time, counting up from the lower bound or down to the upper one. The current time is
 * passed in, so no test depends on the real clock. Elapsed time before the start and remaining
 * time past the end both show as 0:00.
 */
#include "host/layout/timer_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brindlex::host {
namespace {

using platform::ClosedDateRange;
using platform::Date;

const Date start = Date::fromUnixSeconds(1'700'000'000);

TEST(TimerText, CountsUpInMinutesAndSecondsThenHours) {
  const ClosedDateRange interval = *ClosedDateRange::between(start, Date::distantFuture);
  struct Case {
    double secondsSinceStart;
    bool showsHours;
    const char* expected;
  };
  // Counting up drops the fraction: 3599.9 is still 59:59. Without hours the minutes run past 59,
  // so 4503 seconds, 75 × 60 + 3, reads 75:03.
  const Case cases[] = {
      {0, true, "0:00"},       {0.99, true, "0:00"},      {5, true, "0:05"},       {65, true, "1:05"},
      {599, true, "9:59"},     {754, true, "12:34"},      {3599.9, true, "59:59"}, {3600, true, "1:00:00"},
      {3725, true, "1:02:05"}, {36000, true, "10:00:00"}, {4503, false, "75:03"},  {-30, true, "0:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timerText(interval, std::nullopt, false, c.showsHours, start.addingTimeInterval(c.secondsSinceStart)),
              c.expected)
        << c.secondsSinceStart;
  }
}

TEST(TimerText, StandsStillAtThePauseTime) {
  const ClosedDateRange interval = *ClosedDateRange::between(start, Date::distantFuture);
  EXPECT_EQ(timerText(interval, start.addingTimeInterval(42), false, true, start.addingTimeInterval(1000)), "0:42");
  // A pause still ahead doesn't stop it yet.
  EXPECT_EQ(timerText(interval, start.addingTimeInterval(42), false, true, start.addingTimeInterval(10)), "0:10");
}

TEST(TimerText, CountsDownToTheUpperBound) {
  const ClosedDateRange interval = *ClosedDateRange::between(start, start.addingTimeInterval(90));
  EXPECT_EQ(timerText(interval, std::nullopt, true, true, start), "1:30");
  // Counting down rounds up: 89.5 seconds left still reads 1:30, so 0:00 doesn't show before the
  // time has run out.
  EXPECT_EQ(timerText(interval, std::nullopt, true, true, start.addingTimeInterval(0.5)), "1:30");
  EXPECT_EQ(timerText(interval, std::nullopt, true, true, start.addingTimeInterval(200)), "0:00");
}

TEST(TimerText, OutlandishTimesStillGiveAClock) {
  const ClosedDateRange interval = *ClosedDateRange::between(start, Date::distantFuture);
  const Date nan{std::numeric_limits<double>::quiet_NaN()};
  EXPECT_EQ(timerText(interval, std::nullopt, false, true, nan), "0:00");
  // Counting down to the distant future gives a very large, but well-formed, number of hours.
  const std::string far = timerText(interval, std::nullopt, true, true, start);
  // Only the end is compared, as the number of hours is huge. The start lies 800 seconds past a
  // whole hour, which leaves 2800, or 46:40, up to a bound on a whole hour.
  EXPECT_EQ(far.substr(far.size() - 6), ":46:40");
}

}  // namespace
}  // namespace brindlex::host
