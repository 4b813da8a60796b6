/*
 * Converts the activity's attributes and content state to and from JSON text, handing failures
 * back as `std::expected` errors.
 */
#include "extension/model/activity_json.hpp"

#include "platform/coder/json_decoder.hpp"
#include "platform/coder/json_encoder.hpp"

namespace brindlex {

std::expected<RecordingActivityAttributes, platform::DecodingError> decodeAttributes(std::string_view json) {
  return platform::JsonDecoder().decode<RecordingActivityAttributes>(json);
}

std::expected<ContentState, platform::DecodingError> decodeContentState(std::string_view json) {
  return platform::JsonDecoder().decode<ContentState>(json);
}

// The argument picks between the two `encodeJson` overloads; decoding takes only text, so there
// the function's name must tell the types apart.
std::expected<std::string, platform::EncodingError> encodeJson(const RecordingActivityAttributes& attributes) {
  return platform::JsonEncoder::encode(attributes);
}

std::expected<std::string, platform::EncodingError> encodeJson(const ContentState& state) {
  return platform::JsonEncoder::encode(state);
}

}  // namespace brindlex
