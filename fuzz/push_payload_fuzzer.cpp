// Arbitrary bytes as the body of a push: the reader never fails to say something, a payload is
// read exactly when no fault was found, the quick reading agrees with the full one, a
// payload's content state decodes the same once re-encoded, and a payload applied to an
// activity moves it only forward through its life, within the platform's limits. The payload is
// read through the hosted extension, made once as every host tool takes it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "extension/model/activity_json.hpp"
#include "fuzz/fuzz_check.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/push/activity_lifecycle.hpp"
#include "host/push/push_change.hpp"
#include "host/push/push_description.hpp"
#include "host/push/push_payload.hpp"
#include "platform/activity/activity_data_limit.hpp"

namespace {

using brindlex::host::ActivityLife;
using brindlex::host::ActivityRecord;
using platform::Date;

int rank(ActivityLife life) {
  switch (life) {
    case ActivityLife::active:
    case ActivityLife::stale: return 0;
    case ActivityLife::ended: return 1;
    case ActivityLife::dismissed: return 2;
  }
  return 3;
}

void checkRecord(const ActivityRecord& record) {
  if (record.life != ActivityLife::ended) return;
  fuzz::check(record.endedAt.has_value(), "an ended activity knows when it ended");
  fuzz::check(!(record.dismissalDate > record.endedAt->addingTimeInterval(brindlex::host::longestEndedSeconds)),
              "an ended activity stays at most 4 hours");
}

// Applies the payload to an activity started at the payload's own time, then lets the clock run
// past every limit, checking that each step moves the life forward.
void live(const brindlex::host::PushPayload& payload) {
  using namespace brindlex::host;
  const Date now = payload.timestamp;
  const std::string state = payload.contentState.value_or(std::string());
  const CodedAttributes attributes{"RecordingActivityAttributes", R"({"title":"Fuzz"})", "Fuzz"};
  ActivityRecord record = startActivity({attributes, state, Date::fromUnixSeconds(0), payload.staleDate, {}}, now);
  if (payload.event != PushEvent::start) {
    if (auto applied = applyChange(record, activityChangeOf(payload), now)) record = *applied;
  }
  checkRecord(record);
  for (const double later : {60.0, 3600.0, 8 * 3600.0, 13 * 3600.0}) {
    const int before = rank(record.life);
    const AdvancedRecord advanced = advanceActivity(record, now.addingTimeInterval(later));
    fuzz::check(advanced.steps.size() <= 3, "at most three steps: stale, ended, dismissed");
    fuzz::check(rank(advanced.record.life) >= before, "an activity never comes back to life by itself");
    record = advanced.record;
    checkRecord(record);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const brindlex::host::HostedExtension extension = brindlex::host::hostedBrindlex();
  const std::string_view body = fuzz::textOf(data, size);
  const brindlex::host::PushReading reading = brindlex::host::readPushPayload(body, extension);

  fuzz::check(reading.size == body.size(), "the reading names the payload's size");
  fuzz::check(reading.payload.has_value() == reading.faults.empty(), "a payload exactly when nothing is at fault");
  if (body.size() > platform::maxPushPayloadSize) {
    fuzz::check(!reading.payload.has_value(), "nothing past the push service's limit is read");
  }

  const auto parsed = brindlex::host::parsePushPayload(body, extension);
  fuzz::check(parsed.has_value() == reading.payload.has_value(), "the first fault is a fault of the full reading");
  if (!parsed) {
    fuzz::check(parsed.error().reason == reading.faults.front().reason, "the first fault is the reading's first");
    for (const brindlex::host::PushFault& fault : reading.faults) {
      fuzz::check(!fault.error.message.empty(), "a fault says what was wrong");
      fuzz::check(!brindlex::host::describePushFault(fault).empty(), "a fault can be described");
    }
    return 0;
  }
  fuzz::check(brindlex::host::describePushPayload(reading).find("would: ") != std::string_view::npos,
              "a payload says what the phone would do");
  live(*parsed);
  if (const auto& coded = parsed->contentState) {
    const auto again = brindlex::decodeContentState(*coded);
    fuzz::check(again.has_value(), "a content state the push carried decodes as the phone keeps it", *coded);
    if (again) fuzz::check(brindlex::encodeJson(*again).value_or("") == *coded, "and re-encodes alike", *coded);
  }
  return 0;
}
