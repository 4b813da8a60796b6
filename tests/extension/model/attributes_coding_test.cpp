/*
 * Checks the JSON form of RecordingActivityAttributes in both directions. Decoding must take the
 * title and ignore other keys, and a failure must carry a kind and the path where it arose.
 * Encoding must give an object of one key, which decodes back to the same title, or fail on text
 * that isn't valid UTF-8.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "extension/model/activity_json.hpp"
#include "extension/model/recording_activity_attributes.hpp"

namespace brindlex {
namespace {

using Kind = platform::DecodingError::Kind;

TEST(AttributesCoding, DecodesTheTitleAndNothingElse) {
  // A case with a title expects success, and its kind and path aren't looked at; without one, both
  // are compared.
  struct Case {
    std::string_view json;
    std::optional<std::string_view> title;
    Kind kind = Kind::dataCorrupted;
    std::string_view path = "";
  };
  // Faults tied to the key report "title", while a wrong outer type or broken syntax has no key to
  // name and reports "(top level)".
  const Case cases[] = {
      {R"({"title":"Interview"})", "Interview"},
      {R"({"title":""})", ""},
      {R"({"title":"Sitzung \u00fc","phase":"paused","other":[1]})", "Sitzung \u00fc"},
      {R"({})", std::nullopt, Kind::keyNotFound, "title"},
      {R"({"Title":"x"})", std::nullopt, Kind::keyNotFound, "title"},
      {R"({"title":null})", std::nullopt, Kind::valueNotFound, "title"},
      {R"({"title":3})", std::nullopt, Kind::typeMismatch, "title"},
      {R"({"title":"a","title":"b"})", std::nullopt, Kind::dataCorrupted, "title"},
      {R"("Interview")", std::nullopt, Kind::typeMismatch, "(top level)"},
      {R"({"title":"x")", std::nullopt, Kind::dataCorrupted, "(top level)"},
  };
  for (const Case& c : cases) {
    const auto attributes = decodeAttributes(c.json);
    if (c.title) {
      ASSERT_TRUE(attributes) << c.json << ": " << attributes.error().description();
      EXPECT_EQ(attributes->title, *c.title);
    } else {
      ASSERT_FALSE(attributes) << c.json;
      EXPECT_EQ(platform::name(attributes.error().kind), platform::name(c.kind)) << c.json;
      EXPECT_EQ(attributes.error().codingPath.toString(), c.path) << c.json;
    }
  }
}

TEST(AttributesCoding, EncodesOneKeyAndRoundTrips) {
  for (const std::string title : {"Interview", "", "Quote \" and \u2026", "\U0001F3A4 Take 2"}) {
    const auto json = encodeJson(RecordingActivityAttributes{title});
    ASSERT_TRUE(json);
    const auto back = decodeAttributes(*json);
    ASSERT_TRUE(back) << *json;
    EXPECT_EQ(back->title, title);
  }
  EXPECT_EQ(encodeJson(RecordingActivityAttributes{"Interview"}), R"({"title":"Interview"})");
  // The byte 0xff can't occur in UTF-8, so no JSON text could hold this title.
  const auto invalid = encodeJson(RecordingActivityAttributes{"\xff"});
  ASSERT_FALSE(invalid);
  EXPECT_EQ(invalid.error().description(), "title: ill-formed utf-8 text");
}

}  // namespace
}  // namespace brindlex
