// Arbitrary bytes as the body of a push: the reader never fails to say something, a payload is
// read exactly when no fault was found, the quick reading agrees with the full one, and a
// payload's content state decodes the same once re-encoded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "extension/model/activity_json.hpp"
#include "fuzz/fuzz_check.hpp"
#include "host/push/push_payload.hpp"
#include "platform/activity/activity_data_limit.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = fuzz::textOf(data, size);
  const brindlex::host::PushReading reading = brindlex::host::readPushPayload(body);

  fuzz::check(reading.size == body.size(), "the reading names the payload's size");
  fuzz::check(reading.payload.has_value() == reading.faults.empty(), "a payload exactly when nothing is at fault");
  if (body.size() > platform::maxPushPayloadSize) {
    fuzz::check(!reading.payload.has_value(), "nothing past the push service's limit is read");
  }

  const auto parsed = brindlex::host::parsePushPayload(body);
  fuzz::check(parsed.has_value() == reading.payload.has_value(), "the first fault is a fault of the full reading");
  if (!parsed) {
    fuzz::check(parsed.error().reason == reading.faults.front().reason, "the first fault is the reading's first");
    return 0;
  }
  if (const auto& state = parsed->contentState) {
    const auto coded = brindlex::encodeJson(*state);
    if (coded) {
      const auto again = brindlex::decodeContentState(*coded);
      fuzz::check(again.has_value(), "a content state the push carried decodes once re-encoded", *coded);
      fuzz::check(brindlex::encodeJson(*again).value_or("") == *coded, "and re-encodes alike", *coded);
    }
  }
  return 0;
}
