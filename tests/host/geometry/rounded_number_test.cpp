#include "host/geometry/rounded_number.hpp"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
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

// Numbers are written by a quick path where it is sure to agree with the decimal conversion;
// it must agree everywhere: on random coordinates, on halfway points and next to them.
TEST(SvgNumber, WritesWhatTheDecimalConversionWrites) {
  const auto converted = [](double value, int decimals) {
    std::array<char, 400> buffer;
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals).ptr;
    std::string text(buffer.data(), end);
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? std::string("0") : text;
  };
  std::mt19937_64 random(24);
  std::uniform_real_distribution<double> coordinate(-2000, 2000);
  std::vector<double> values{0.125, 0.375, 2.675, 1.005, -0.125, 0.005, -0.005, 1e9 + 0.25, 8e9 + 0.5, 123456.785};
  // Whole numbers at each length the digit tables write, and past them.
  for (const double whole : {9.0, 10.0, 99.0, 100.0, 999.0, 1000.0, 9999.0, 10000.0, 99999.0, 1e15 - 1, 1e15}) {
    values.insert(values.end(), {whole, -whole});
  }
  for (int i = 0; i < 5'000; ++i) values.push_back(coordinate(random));
  for (int hundredths = -1000; hundredths <= 1000; ++hundredths) {
    const double halfway = (hundredths + 0.5) / 100;
    values.insert(values.end(), {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e9)});
  }
  // Dates to the thousandth of a second, and halfway points as large, where one unit is a small
  // part of the value.
  std::uniform_real_distribution<double> date(6e8, 2.2e9);
  for (int i = 0; i < 2'000; ++i) values.push_back(date(random));
  for (const double large : {1.7e9, 4.5e12, 0x1p40, 0x1p51}) {
    for (const double halfway : {large + 0.5, large + 0.0005, large + 0.25, large + 0.125}) {
      values.insert(values.end(), {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e300)});
    }
  }
  for (const double value : values) {
    for (const int decimals : {0, 1, 2, 3, 4, 9}) {
      ASSERT_EQ(formatNumber(value, decimals), converted(value, decimals)) << value << " to " << decimals;
    }
  }
}

}  // namespace
}  // namespace brindlex::host
