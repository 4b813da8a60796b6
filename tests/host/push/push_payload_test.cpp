// Reading a push payload: what reads well, and every fault with its reason and coding path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/binding/hosted_brindlex.hpp"
#include "host/push/push_payload.hpp"
#include "tests/support/two_activities.hpp"

namespace brindlex::host {
namespace {

using platform::Date;

// Payloads are read through the extension the host serves, made once as every tool takes it.
const HostedExtension& brindlex() {
  static const HostedExtension extension = hostedBrindlex();
  return extension;
}

std::string faultLines(const PushReading& reading) {
  std::string lines;
  for (const PushFault& fault : reading.faults) {
    lines += std::string(name(fault.reason)) + " " + std::string(platform::name(fault.error.kind)) + " " +
             fault.error.codingPath.toString() + ": " + fault.error.message + "\n";
  }
  return lines;
}

TEST(PushPayloadReading, EveryFaultWithItsReasonKindAndPath) {
  struct Case {
    std::string name;
    std::string body;
    std::string faults;  // one line each, in payload order; empty: reads well
  };
  const std::vector<Case> cases{
      {"update", R"({"aps":{"event":"update","timestamp":1767081600,"content-state":{"phase":"paused","elapsed":3}}})",
       ""},
      {"end without a content state", R"({"aps":{"event":"end","timestamp":1}})", ""},
      {"start",
       R"({"aps":{"event":"start","timestamp":1,"attributes-type":"RecordingActivityAttributes","attributes":{"title":"Walk"},"content-state":{"phase":"recording","elapsed":0}}})",
       ""},
      {"empty", "", "PayloadEmpty dataCorrupted (top level): the payload is empty\n"},
      {"not json", "{\"aps\":", "MalformedPayload dataCorrupted (top level): not valid json: malformed structure\n"},
      {"not an object", "[1]", "MalformedPayload typeMismatch (top level): expected an object, found an array\n"},
      {"without aps", R"({"event":"update"})", "MalformedPayload keyNotFound aps: key not found\n"},
      {"aps twice", R"({"aps":{},"aps":{}})", "MalformedPayload dataCorrupted aps: duplicate key\n"},
      {"aps null", R"({"aps":null})", "MalformedPayload valueNotFound aps: expected an object, found null\n"},
      {"nothing in aps", R"({"aps":{}})",
       "BadEvent keyNotFound aps.event: key not found\nBadTimestamp keyNotFound aps.timestamp: key not found\n"},
      {"event in capitals",
       R"({"aps":{"event":"Update","timestamp":1,"content-state":{"phase":"paused","elapsed":3}}})",
       "BadEvent dataCorrupted aps.event: invalid raw value \"Update\"\n"},
      {"timestamp as text", R"({"aps":{"event":"end","timestamp":"1767081600"}})",
       "BadTimestamp typeMismatch aps.timestamp: expected a number, found text\n"},
      {"timestamp null", R"({"aps":{"event":"end","timestamp":null}})",
       "BadTimestamp valueNotFound aps.timestamp: expected a number, found null\n"},
      {"update without content state", R"({"aps":{"event":"update","timestamp":1}})",
       "BadContentState keyNotFound aps.content-state: key not found\n"},
      {"content state through the extension's decoding",
       R"({"aps":{"event":"update","timestamp":1,"content-state":{"phase":"Paused","elapsed":3}}})",
       "BadContentState dataCorrupted aps.content-state.phase: invalid raw value \"Paused\"\n"},
      {"content state without elapsed",
       R"({"aps":{"event":"update","timestamp":1,"content-state":{"phase":"paused"}}})",
       "BadContentState keyNotFound aps.content-state.elapsed: key not found\n"},
      {"end with a bad content state", R"({"aps":{"event":"end","timestamp":1,"content-state":[]}})",
       "BadContentState typeMismatch aps.content-state: expected an object, found an array\n"},
      {"several faults, each reported",
       R"({"aps":{"event":"end","timestamp":1,"stale-date":"soon","dismissal-date":true,"relevance-score":"high","alert":{"title":"T"}}})",
       "BadStaleDate typeMismatch aps.stale-date: expected a number, found text\n"
       "BadDismissalDate typeMismatch aps.dismissal-date: expected a number, found a boolean\n"
       "BadAlert keyNotFound aps.alert.body: key not found\n"
       "BadRelevanceScore typeMismatch aps.relevance-score: expected a number, found text\n"},
      {"alert sound of the wrong type",
       R"({"aps":{"event":"end","timestamp":1,"alert":{"title":"T","body":"B","sound":1}}})",
       "BadAlert typeMismatch aps.alert.sound: expected text, found a number\n"},
      {"a known member twice", R"({"aps":{"event":"end","timestamp":1,"timestamp":2}})",
       "BadTimestamp dataCorrupted aps.timestamp: duplicate key\n"},
      {"start without attributes",
       R"({"aps":{"event":"start","timestamp":1,"content-state":{"phase":"recording","elapsed":0}}})",
       "BadAttributesType keyNotFound aps.attributes-type: key not found\n"},
      {"start of another type",
       R"({"aps":{"event":"start","timestamp":1,"attributes-type":"DeliveryAttributes","attributes":{},"content-state":{"phase":"recording","elapsed":0}}})",
       "BadAttributesType dataCorrupted aps.attributes-type: no Live Activity of the extension has attributes type "
       "\"DeliveryAttributes\"; it has RecordingActivityAttributes\n"},
      {"start with attributes that don't decode",
       R"({"aps":{"event":"start","timestamp":1,"attributes-type":"RecordingActivityAttributes","attributes":{"title":7},"content-state":{"phase":"recording","elapsed":0}}})",
       "BadAttributes typeMismatch aps.attributes.title: expected text, found a number\n"},
      {"an update's attributes are not read",
       R"({"aps":{"event":"update","timestamp":1,"attributes":5,"content-state":{"phase":"paused","elapsed":3}}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PushReading reading = readPushPayload(c.body, brindlex());
    EXPECT_EQ(faultLines(reading), c.faults);
    EXPECT_EQ(reading.payload.has_value(), c.faults.empty());
  }
}

TEST(PushPayloadReading, ReadsEveryMemberWithApsDatesFrom1970) {
  const PushReading reading = readPushPayload(
      R"({"aps":{"timestamp":1767081600,"event":"update","content-state":{"phase":"recording","elapsed":5,"runningSince":788774395},)"
      R"("stale-date":1767085200,"dismissal-date":null,"alert":{"title":"Recording","body":"Still going","sound":"default"},)"
      R"("relevance-score":75,"badge":1},"custom":{"id":4}})",
      brindlex());
  ASSERT_TRUE(reading.payload.has_value()) << reading.faults.front().error.description();
  const PushPayload& payload = *reading.payload;
  EXPECT_EQ(payload.event, PushEvent::update);
  EXPECT_EQ(payload.timestamp, Date::fromUnixSeconds(1767081600));
  EXPECT_EQ(payload.staleDate, Date::fromUnixSeconds(1767085200));
  EXPECT_EQ(payload.dismissalDate, std::nullopt);
  // Kept as the extension codes it again; its own date counts from 2001, as the extension decodes it.
  EXPECT_EQ(payload.contentState, R"({"phase":"recording","elapsed":5,"runningSince":788774395})");
  ASSERT_EQ(reading.contentStateDates.size(), 1U);
  EXPECT_EQ(reading.contentStateDates.front().name, "runningSince");
  EXPECT_EQ(reading.contentStateDates.front().date, Date{788774395});
  ASSERT_TRUE(payload.alert.has_value());
  EXPECT_EQ(payload.alert->title, "Recording");
  EXPECT_EQ(payload.alert->sound, "default");
  EXPECT_EQ(payload.relevanceScore, 75);
  ASSERT_EQ(reading.members.size(), 8U);
  EXPECT_EQ(reading.members.back().key, "badge");
  EXPECT_FALSE(reading.members.back().known);
  EXPECT_EQ(reading.otherMembers, std::vector<std::string>{"custom"});
}

TEST(PushPayloadReading, RefusesMoreThan4096BytesWithoutParsing) {
  const std::string update = R"({"aps":{"event":"end","timestamp":1}})";
  const std::string atTheLimit = update + std::string(platform::maxPushPayloadSize - update.size(), ' ');
  EXPECT_TRUE(parsePushPayload(atTheLimit, brindlex()).has_value());

  // One byte more is refused by size, even though what follows would not parse at all.
  const auto over = parsePushPayload(atTheLimit + "{", brindlex());
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().reason, PushReason::payloadTooLarge);
  EXPECT_EQ(httpStatus(over.error().reason), 413);
  EXPECT_EQ(over.error().error.message, "4097 bytes, more than the 4096 a push may carry");
}

TEST(PushPayloadReading, TheStartNamesTheExtensionsLiveActivity) {
  const auto start = parsePushPayload(
      R"({"aps":{"event":"start","timestamp":1,"attributes-type":"RecordingActivityAttributes","attributes":{"title":"Walk"},"content-state":{"phase":"recording","elapsed":0}}})",
      brindlex());
  ASSERT_TRUE(start.has_value());
  ASSERT_TRUE(start->attributes.has_value());
  EXPECT_EQ(start->attributes->type, "RecordingActivityAttributes");
  EXPECT_EQ(start->attributes->json, R"({"title":"Walk"})");
  EXPECT_EQ(start->attributes->title, "Walk");
}

TEST(PushPayloadReading, AnUpdateIsReadByTheRunningActivitysOwnWidget) {
  const std::string update = R"({"aps":{"event":"update","timestamp":1,"content-state":{"b":1}}})";
  const auto read = parsePushPayload(update, testing_support::twoActivities(), "Other");
  ASSERT_TRUE(read.has_value()) << read.error().error.message;
  EXPECT_EQ(read->contentState, "Other");
  // Not the shown one's: its content state isn't that one's.
  const auto byShown = parsePushPayload(update, testing_support::twoActivities(), "Shown");
  ASSERT_FALSE(byShown.has_value());
  EXPECT_EQ(byShown.error().reason, PushReason::badContentState);
  EXPECT_EQ(byShown.error().error.codingPath.toString(), "aps.content-state.a");
  // With no running activity named, the shown one reads it.
  EXPECT_FALSE(parsePushPayload(update, testing_support::twoActivities()).has_value());
}

}  // namespace
}  // namespace brindlex::host
