/*
 * Checks a date held as double seconds from the start of 2001: reading the clock, converting to
 * and from Unix time, comparing and hashing.
 */
#include "platform/core/date.hpp"

#include <gtest/gtest.h>

#include "platform/core/hasher.hpp"

namespace platform {
namespace {

TEST(Date, DistantFutureIsYear4001) {
  // 2000 Gregorian years are 730485 days, and 730485 * 86400 is 63113904000.
  EXPECT_EQ(Date::distantFuture.secondsSinceReferenceDate, 63113904000.0);
  EXPECT_LT(Date::now(), Date::distantFuture);
}

TEST(Date, NowIsAfterTheReferenceDateAndMatchesTheUnixClock) {
  const Date now = Date::now();
  // 2026 lies roughly 25 to 30 years after 2001.
  EXPECT_GT(now.secondsSinceReferenceDate, 25 * 365.0 * 86400);
  EXPECT_LT(now.secondsSinceReferenceDate, 60 * 365.0 * 86400);
  EXPECT_DOUBLE_EQ(Date::fromUnixSeconds(978307200.0).secondsSinceReferenceDate, 0.0);
  EXPECT_DOUBLE_EQ(Date{10}.unixSeconds(), 978307210.0);
}

TEST(Date, OrdersByTimeAndNaNIsUnordered) {
  EXPECT_LT(Date{1}, Date{2});
  EXPECT_EQ(Date{0.0}, Date{-0.0});
  const Date nan{std::numeric_limits<double>::quiet_NaN()};
  EXPECT_FALSE(nan == nan);
  // A NaN date makes the ordering partial, so code that sorts dates must keep NaN out.
  EXPECT_EQ(nan <=> Date{0}, std::partial_ordering::unordered);
  EXPECT_EQ(Date{5}.timeIntervalSince(Date{2}), 3.0);
}

TEST(Date, SignedZerosHashAlike) {
  // The two zeros compare equal although their bits differ, so their hashes must agree.
  EXPECT_EQ(hashValue(Date{0.0}), hashValue(Date{-0.0}));
  EXPECT_NE(hashValue(Date{1.0}), hashValue(Date{2.0}));
}

}  // namespace
}  // namespace platform
