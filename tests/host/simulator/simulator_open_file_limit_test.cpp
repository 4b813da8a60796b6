/*
 * Checks raising the process's open-file limit and splitting a given limit between streams and
 * connections.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "host/simulator/open_file_limit.hpp"

namespace {

using brindlex::host::connectionBudget;
using brindlex::host::raiseOpenFileLimit;

TEST(OpenFileLimit, RaisesTheSoftLimitToTheHardOne) {
  const auto limit = raiseOpenFileLimit();
  EXPECT_GT(limit.soft, 0u);
  // An unlimited hard value is no count that the soft one has to reach.
  if (limit.hard != UINT64_MAX) {
    EXPECT_EQ(limit.soft, limit.hard);
  }
}

TEST(OpenFileLimit, TheCapsShrinkToFitALowLimitInTheSameProportion) {
  const auto roomy = connectionBudget(20'000, 12'000, 2'000);
  EXPECT_EQ(roomy.streams, 12'000u);
  EXPECT_EQ(roomy.connections, 2'000u);
  EXPECT_FALSE(roomy.reduced);

  const auto tight = connectionBudget(1024, 12'000, 2'000);
  EXPECT_TRUE(tight.reduced);
  // With 64 set aside, 960 remain: 960 * 2000 / 14000 rounds down to 137 connections, leaving 823
  // streams.
  EXPECT_EQ(tight.streams + tight.connections, 1024u - 64u);
  EXPECT_EQ(tight.connections, 137u);

  // Ten is less than the 64 set aside, so only the minimums are left to hold.
  const auto tiny = connectionBudget(10, 12'000, 2'000);
  EXPECT_TRUE(tiny.reduced);
  EXPECT_GE(tiny.streams, 1u);
  EXPECT_GE(tiny.connections, 4u);
}

}  // namespace
