/*
 * Checks that version text parses into three numbers, compares by them and prints back, and that
 * malformed text yields an error instead of a version.
 */
#include "platform/core/system_version.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SystemVersion, ParsesAndCompares) {
  struct Case {
    std::string_view text;
    SystemVersion version;
  };
  // Parts left out count as zero, so "17" equals 17.0.0.
  const Case cases[] = {{"17", {17, 0, 0}}, {"16.4", {16, 4, 0}}, {"17.0.1", {17, 0, 1}}, {"16.1", {16, 1, 0}}};
  for (const auto& c : cases) {
    const auto parsed = SystemVersion::parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.version) << c.text;
  }
  EXPECT_TRUE((SystemVersion{17, 0, 0}.isAtLeast(iOS17)));
  EXPECT_TRUE((SystemVersion{18, 2, 0}.isAtLeast(iOS17)));
  // The major number decides first: 16 is below 17 whatever the 4 and 9 say.
  EXPECT_FALSE((SystemVersion{16, 4, 9}.isAtLeast(iOS17)));
  // A zero patch is dropped when printing.
  EXPECT_EQ((SystemVersion{16, 4, 0}.toString()), "16.4");
  EXPECT_EQ((SystemVersion{17, 0, 1}.toString()), "17.0.1");
}

TEST(SystemVersion, RefusesMalformedText) {
  // "99999" is all digits, so it is refused for its size, not its form.
  for (const std::string_view bad : {"", "17.", ".1", "17.0.0.1", "a.b", "-1.0", "17.x", "99999"}) {
    EXPECT_FALSE(SystemVersion::parse(bad).has_value()) << bad;
  }
  EXPECT_EQ(SystemVersion::parse("17.x").error(), "system version \"17.x\" is not of the form major.minor.patch");
}

}  // namespace
}  // namespace platform
