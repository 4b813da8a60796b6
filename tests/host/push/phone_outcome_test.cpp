// What the phone did with a push, as the project's own answer header and the log say it.

#include <gtest/gtest.h>

#include "host/push/phone_outcome.hpp"

namespace brindlex::host {
namespace {

using platform::Date;
using platform::DecodingError;

TEST(PhoneOutcome, TheHeaderIsOneLineOfAsciiJson) {
  EXPECT_EQ(PhoneOutcome::applied().header(), R"({"outcome":"applied"})");
  EXPECT_EQ(PhoneOutcome::ignoredAsOlder(Date::fromUnixSeconds(150), Date::fromUnixSeconds(200)).header(),
            R"({"outcome":"ignoredAsOlder","timestamp":150,"last":200})");
  EXPECT_EQ(PhoneOutcome::dropped(
                DecodingError::dataCorrupted({"aps", "content-state", "phase"}, "invalid raw value \"Pausé\"\n"))
                .header(),
            R"({"outcome":"dropped","kind":"dataCorrupted","path":"aps.content-state.phase",)"
            R"("message":"invalid raw value \"Paus\u00e9\"\n"})");
  EXPECT_EQ(PhoneOutcome::tooLate(Date::fromUnixSeconds(300)).header(), R"({"outcome":"tooLate","endedAt":300})");
  EXPECT_EQ(PhoneOutcome::keptWhileOffline().header(), R"({"outcome":"keptWhileOffline"})");
  EXPECT_EQ(PhoneOutcome::ignoredAsOlder(Date::fromUnixSeconds(150), Date::fromUnixSeconds(200)).text(),
            "ignored as older: timestamp 150 (1970-01-01 00:02:30 UTC) is before the last applied, 200 "
            "(1970-01-01 00:03:20 UTC)");
}

TEST(PhoneOutcome, AsciiJsonEscapesEveryCharacterPastAscii) {
  EXPECT_EQ(asciiJson(R"("a")"), R"("a")");
  EXPECT_EQ(asciiJson("\"\xc3\xa9\""), R"("\u00e9")");
  EXPECT_EQ(asciiJson("\"\xe2\x80\xa6\""), R"("\u2026")");
  EXPECT_EQ(asciiJson("\"\xf0\x9f\x8e\x99\""), R"("\ud83c\udf99")");
  EXPECT_EQ(asciiJson("\"\xff\xc3\""), R"("\ufffd\ufffd")");
  EXPECT_EQ(asciiJson("\"\xc0\xaf\""), R"("\ufffd\ufffd")") << "an overlong form is no character";
  EXPECT_EQ(asciiJson("\"\xed\xa0\x80\""), R"("\ufffd\ufffd\ufffd")") << "nor a lone surrogate";
}

}  // namespace
}  // namespace brindlex::host
