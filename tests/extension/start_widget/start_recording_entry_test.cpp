/*
 * Checks that a StartRecordingEntry is coded as an object with one "date" number, in seconds since
 * the reference date, and comes back equal. Missing, null and wrongly typed input must be told
 * apart by error kind, and a date that isn't finite must fail to encode.
 */
#include "extension/start_widget/start_recording_entry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/coder/json_decoder.hpp"
#include "platform/coder/json_encoder.hpp"

namespace brindlex {
namespace {

TEST(StartRecordingEntryTest, CodesItsDateAsSecondsSinceTheReferenceDate) {
  // The fraction is a quarter, which binary holds exactly, so the text and the decoded date can be
  // compared without rounding.
  const auto coded = platform::JsonEncoder::encode(StartRecordingEntry{platform::Date{712345678.25}});
  ASSERT_TRUE(coded.has_value());
  EXPECT_EQ(*coded, R"({"date":712345678.25})");

  const auto decoded = platform::JsonDecoder().decode<StartRecordingEntry>(*coded);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->date, platform::Date{712345678.25});
}

TEST(StartRecordingEntryTest, DecodingNamesWhatIsWrong) {
  struct Case {
    const char* json;
    platform::DecodingError::Kind kind;
  };
  const Case cases[] = {
      {R"({})", platform::DecodingError::Kind::keyNotFound},
      {R"({"date":null})", platform::DecodingError::Kind::valueNotFound},
      {R"({"date":"today"})", platform::DecodingError::Kind::typeMismatch},
      {R"([1])", platform::DecodingError::Kind::typeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto decoded = platform::JsonDecoder().decode<StartRecordingEntry>(c.json);
    ASSERT_FALSE(decoded.has_value());
    EXPECT_EQ(decoded.error().kind, c.kind);
  }
}

TEST(StartRecordingEntryTest, AnEntryOfNonFiniteDateDoesNotEncode) {
  // JSON has no NaN, so the encoder must return an error instead of a number.
  EXPECT_FALSE(platform::JsonEncoder::encode(StartRecordingEntry{platform::Date{std::nan("")}}).has_value());
}

}  // namespace
}  // namespace brindlex
