// Whatever decodes must encode, decode again to an equal value, and encode to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "extension/model/activity_json.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

using brindlex::ContentState;
using brindlex::RecordingActivityAttributes;

// Follows one content state through decode, encode, decode and encode. Each check aborts on
// failure, so the dereferences after it always have a value to read.
void checkContentState(std::string_view json) {
  const auto decoded = brindlex::decodeContentState(json);
  // Input that doesn't decode is no failure here, since it has no round trip to test.
  if (!decoded.has_value()) return;
  const auto encoded = brindlex::encodeJson(*decoded);
  fuzz::check(encoded.has_value(), "a decoded content state encodes",
              encoded.has_value() ? std::string() : encoded.error().description());
  const auto redecoded = brindlex::decodeContentState(*encoded);
  fuzz::check(redecoded.has_value(), "an encoded content state decodes",
              *encoded + (redecoded.has_value() ? std::string() : " | " + redecoded.error().description()));
  // A NaN elapsed equals nothing, itself included; JSON can't carry one, but stay exact.
  if (std::isnan(decoded->elapsed)) return;
  fuzz::check(*redecoded == *decoded, "a content state survives encoding unchanged", *encoded);
  // Equality treats +0.0 and -0.0 as the same, so the check above would pass if -0.0 came back as
  // 0.0; only the sign bit tells them apart.
  fuzz::check(std::signbit(redecoded->elapsed) == std::signbit(decoded->elapsed), "elapsed keeps its sign", *encoded);
  // Unordered containers rely on this: equal keys with different hashes could land in different
  // buckets and be missed.
  fuzz::check(std::hash<ContentState>{}(*redecoded) == std::hash<ContentState>{}(*decoded), "equal states hash alike",
              *encoded);
  // Compares the two encodings with each other and not with the input, whose spacing or member
  // order may differ from what the encoder writes.
  const auto reencoded = brindlex::encodeJson(*redecoded);
  fuzz::check(reencoded.has_value() && *reencoded == *encoded, "encoding is stable", *encoded);
}

void checkAttributes(std::string_view json) {
  const auto decoded = brindlex::decodeAttributes(json);
  if (!decoded.has_value()) return;
  const auto encoded = brindlex::encodeJson(*decoded);
  fuzz::check(encoded.has_value(), "decoded attributes encode",
              encoded.has_value() ? std::string() : encoded.error().description());
  const auto redecoded = brindlex::decodeAttributes(*encoded);
  fuzz::check(redecoded.has_value(), "encoded attributes decode", *encoded);
  // Titles are plain std::string values, so this compares bytes, stricter than the canonical
  // equivalence used for a state's detail.
  fuzz::check(redecoded->title == decoded->title, "the title survives encoding byte for byte", *encoded);
  const auto reencoded = brindlex::encodeJson(*redecoded);
  fuzz::check(reencoded.has_value() && *reencoded == *encoded, "encoding is stable", *encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json = fuzz::textOf(data, size);
  // Both checks get the same bytes, and each returns early when its own record doesn't decode, so
  // the input needs no marker for its type.
  checkContentState(json);
  checkAttributes(json);
  return 0;
}
