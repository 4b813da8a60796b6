#pragma once

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/coder/coding_key.hpp"

namespace brindlex {

// A key's text is its field's name; a text names a key only on an exact match, letter case included.

inline constexpr platform::EnumText<RecordingActivityAttributes::CodingKeys> attributesCodingKeys[] = {
    {RecordingActivityAttributes::CodingKeys::title, "title"},
};

inline constexpr platform::EnumText<ContentState::CodingKeys> contentStateCodingKeys[] = {
    {ContentState::CodingKeys::phase, "phase"},
    {ContentState::CodingKeys::elapsed, "elapsed"},
    {ContentState::CodingKeys::runningSince, "runningSince"},
    {ContentState::CodingKeys::detail, "detail"},
};

[[nodiscard]] constexpr const auto& codingKeyTable(RecordingActivityAttributes::CodingKeys) noexcept {
  return attributesCodingKeys;
}
[[nodiscard]] constexpr const auto& codingKeyTable(ContentState::CodingKeys) noexcept { return contentStateCodingKeys; }

/// `stringValue(key)`: the key's text ("runningSince").
using platform::stringValue;

}  // namespace brindlex
