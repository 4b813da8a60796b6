#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/coder/encoding_error.hpp"

namespace brindlex {

// The activity's data in its JSON form, for callers that hold a whole text. Callers that decode
// many texts, or values nested in a larger document, use platform::JsonDecoder directly.

[[nodiscard]] std::expected<RecordingActivityAttributes, platform::DecodingError> decodeAttributes(
    std::string_view json);
[[nodiscard]] std::expected<ContentState, platform::DecodingError> decodeContentState(std::string_view json);

[[nodiscard]] std::expected<std::string, platform::EncodingError> encodeJson(
    const RecordingActivityAttributes& attributes);
[[nodiscard]] std::expected<std::string, platform::EncodingError> encodeJson(const ContentState& state);

}  // namespace brindlex
