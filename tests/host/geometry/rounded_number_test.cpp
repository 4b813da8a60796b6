#include "host/geometry/rounded_number.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace brindlex::host {
namespace {

TEST(SvgNumber, AtMostTwoDecimalsWithoutTrailingZeros) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<double, std::string>> cases{
      {0, "0"},          {12, "12"},       {-12, "-12"},      {0.5, "0.5"},    {1.25, "1.25"},   {1.0 / 3, "0.33"},
      {2.0 / 3, "0.67"}, {52.33, "52.33"}, {100.10, "100.1"}, {-0.001, "0"},   {-0.0, "0"},      {1e6, "1000000"},
      {0.004, "0"},      {0.006, "0.01"},  {nan, "0"},        {infinity, "0"}, {-infinity, "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text) << value;
  EXPECT_EQ(formatNumber(1.0 / 3, 4), "0.3333");
  EXPECT_EQ(formatNumber(std::numeric_limits<double>::max()).size(), 309u);
}

}  // namespace
}  // namespace brindlex::host
