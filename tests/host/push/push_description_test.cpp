// What `decode` says of a push payload: each aps member's type and meaning, and what the
// phone would do.

#include <gtest/gtest.h>

#include <string>

#include "host/binding/hosted_brindlex.hpp"
#include "host/push/push_description.hpp"

namespace brindlex::host {
namespace {

const HostedExtension& brindlex() {
  static const HostedExtension extension = hostedBrindlex();
  return extension;
}

TEST(PushDescription, EachMemberAndWhatThePhoneWouldDo) {
  const PushReading update = readPushPayload(
      R"({"aps":{"event":"update","timestamp":1767081600,"content-state":{"phase":"paused","elapsed":754},)"
      R"("stale-date":1767085200,"dismissal-date":1767090000,"alert":{"title":"Paused","body":"Tap to resume"},)"
      R"("relevance-score":50,"badge":1},"id":7})",
      brindlex());
  EXPECT_EQ(describePushPayload(update),
            "push payload: 238 bytes of the 4096 a push may carry\n"
            "aps.event: text, \"update\": replaces the running Live Activity's content state (from iOS 16.1)\n"
            "aps.timestamp: a number, 1767081600 (2025-12-30 08:00:00 UTC): when the server made it; the phone "
            "ignores a change older than the last it applied\n"
            "aps.content-state: an object, {\"phase\":\"paused\",\"elapsed\":754}: the activity's new content state, "
            "decoded by the extension (its dates count from 2001-01-01)\n"
            "aps.stale-date: a number, 1767085200 (2025-12-30 09:00:00 UTC): from then on the activity shows as "
            "stale, until a later update\n"
            "aps.dismissal-date: a number, 1767090000 (2025-12-30 10:20:00 UTC): read by an end only: ignored\n"
            "aps.alert: an object, \"Paused\": \"Tap to resume\", no sound: a banner on the phone and, with a Dynamic "
            "Island, a moment of its expanded presentation\n"
            "aps.relevance-score: a number, 50: orders the app's activities on the phone, highest first\n"
            "aps.badge: a number: not read by the platform: ignored\n"
            "\"id\" beside aps: handed to the app; the Live Activity ignores it\n"
            "would: update the Live Activity to {\"phase\":\"paused\",\"elapsed\":754}; stale from 1767085200 "
            "(2025-12-30 09:00:00 UTC); alert \"Paused\": \"Tap to resume\", no sound\n"
            "ignored if the running activity has applied a change stamped after 1767081600 (2025-12-30 08:00:00 "
            "UTC), or has ended\n");

  const PushReading end =
      readPushPayload(R"({"aps":{"event":"end","timestamp":1767081600,"dismissal-date":0}})", brindlex());
  EXPECT_EQ(pushEffect(*end.payload),
            "end the Live Activity, keeping its content state, on the Lock Screen until 0 (1970-01-01 00:00:00 UTC) "
            "(at most 4 hours; at once if already past)");
  const PushReading start =
      readPushPayload(R"({"aps":{"event":"start","timestamp":1,"attributes-type":"RecordingActivityAttributes",)"
                      R"("attributes":{"title":"Walk \"2\""},"content-state":{"phase":"recording","elapsed":0}}})",
                      brindlex());
  EXPECT_EQ(pushEffect(*start.payload),
            "start a Live Activity \"Walk \\\"2\\\"\" with {\"phase\":\"recording\",\"elapsed\":0} (the platform "
            "ends it after 8 hours)");
}

TEST(PushDescription, AFaultNamesItsReasonKindAndPath) {
  const PushReading reading =
      readPushPayload(R"({"aps":{"event":"update","timestamp":"now","content-state":{}}})", brindlex());
  ASSERT_EQ(reading.faults.size(), 2U);
  EXPECT_EQ(describePushFault(reading.faults[0]),
            "BadTimestamp: typeMismatch at aps.timestamp: expected a number, found text");
  EXPECT_EQ(describePushFault(reading.faults[1]),
            "BadContentState: keyNotFound at aps.content-state.phase: key not found");
}

}  // namespace
}  // namespace brindlex::host
