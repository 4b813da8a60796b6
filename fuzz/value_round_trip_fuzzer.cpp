// Arbitrary field values, encoded: a value the format can hold decodes back to exactly itself
// (every bit of each double), and one it can't (a non-finite number, ill-formed text) fails to
// encode, naming the field, instead of writing something unreadable.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "extension/model/activity_json.hpp"
#include "fuzz/fuzz_check.hpp"
#include "platform/core/text.hpp"

namespace {

using brindlex::ContentState;
using brindlex::Phase;

// Builds a content state and a title from the input, encodes each and decodes it again. Which
// outcome is right is decided from the value itself: finite numbers and valid UTF-8 must survive
// the trip, and the rest must be refused by the encoder. Doubles are made from raw 64-bit
// patterns, so infinities, NaNs, negative zero and subnormals can all turn up, and they are
// compared by pattern too.
double anyDouble(FuzzedDataProvider& input) { return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>()); }

ContentState anyContentState(FuzzedDataProvider& input) {
  ContentState state;
  // Both ends are inclusive, so allPhases needs at least five entries, and a phase added after
  // those stays untested until the 4 is raised.
  state.phase = brindlex::allPhases[input.ConsumeIntegralInRange<std::size_t>(0, 4)];
  state.elapsed = anyDouble(input);
  if (input.ConsumeBool()) state.runningSince = platform::Date{anyDouble(input)};
  // Raw bytes, at most 256 of them, which may be ill-formed UTF-8; that is how the refusal of bad
  // text is reached.
  if (input.ConsumeBool()) state.detail = input.ConsumeRandomLengthString(256);
  return state;
}

// Plain == would call 0.0 and -0.0 equal and miss a lost sign.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void checkContentState(const ContentState& state) {
  // An absent optional doesn't count against the state, and each is tested for presence before it
  // is dereferenced.
  const bool holdable = std::isfinite(state.elapsed) &&
                        (!state.runningSince || std::isfinite(state.runningSince->secondsSinceReferenceDate)) &&
                        (!state.detail || platform::isValidUtf8(*state.detail));
  const auto encoded = brindlex::encodeJson(state);
  if (!holdable) {
    fuzz::check(!encoded.has_value(), "a value JSON can't hold fails to encode", encoded.value_or(""));
    fuzz::check(!encoded.error().codingPath.empty(), "the encoding error names the field",
                encoded.error().description());
    return;
  }
  // The message argument is built before check runs, success or not, so error() may be asked for
  // only when there is no value.
  fuzz::check(encoded.has_value(), "a holdable content state encodes",
              encoded.has_value() ? std::string() : encoded.error().description());
  const auto decoded = brindlex::decodeContentState(*encoded);
  fuzz::check(decoded.has_value(), "an encoded content state decodes",
              *encoded + (decoded.has_value() ? std::string() : " | " + decoded.error().description()));
  fuzz::check(decoded->phase == state.phase, "phase survives", *encoded);
  fuzz::check(sameBits(decoded->elapsed, state.elapsed), "elapsed survives bit for bit", *encoded);
  // Presence is compared first, since the bit comparison below dereferences both sides.
  fuzz::check(decoded->runningSince.has_value() == state.runningSince.has_value(), "runningSince presence survives",
              *encoded);
  if (state.runningSince) {
    fuzz::check(
        sameBits(decoded->runningSince->secondsSinceReferenceDate, state.runningSince->secondsSinceReferenceDate),
        "runningSince survives bit for bit", *encoded);
  }
  // Comparing the optionals covers presence too: an empty detail must not come back as an absent
  // one.
  fuzz::check(decoded->detail == state.detail, "detail survives byte for byte", *encoded);
}

void checkAttributes(const std::string& title) {
  const auto encoded = brindlex::encodeJson(brindlex::RecordingActivityAttributes{title});
  if (!platform::isValidUtf8(title)) {
    fuzz::check(!encoded.has_value(), "an ill-formed title fails to encode", encoded.value_or(""));
    return;
  }
  fuzz::check(encoded.has_value(), "a well-formed title encodes");
  const auto decoded = brindlex::decodeAttributes(*encoded);
  fuzz::check(decoded.has_value() && decoded->title == title, "the title survives byte for byte", *encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The state draws first and the title takes whatever remains, so reordering these calls changes
  // what a saved input means.
  const ContentState state = anyContentState(input);
  checkContentState(state);
  checkAttributes(input.ConsumeRemainingBytesAsString());
  return 0;
}
