/*
 * Checks that the name of each listed text style leads back to it, and that near misses don't.
 */
#include "platform/view/font.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TextStyle, NamesRoundTrip) {
  for (TextStyle style : allTextStyles) EXPECT_EQ(textStyleNamed(name(style)), style);
  EXPECT_FALSE(textStyleNamed("Headline"));
  EXPECT_FALSE(textStyleNamed("title1"));
}

}  // namespace
}  // namespace platform
