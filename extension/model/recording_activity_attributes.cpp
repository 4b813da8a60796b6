/*
 * Encodes and decodes the activity's two records through tables that pair a coding key with a
 * pointer to the member it stands for. The encode and decode members only hand the matching table
 * to platform::encodeFields or platform::decodeFields. A field added to a record therefore reaches
 * the coded form only once it has a row here.
 */
#include "extension/model/recording_activity_attributes.hpp"

#include <tuple>

#include "extension/model/coding_keys.hpp"
#include "extension/model/phase.hpp"
#include "platform/coder/coding_fields.hpp"

namespace brindlex {
namespace {

using AttributesKey = RecordingActivityAttributes::CodingKeys;
using StateKey = ContentState::CodingKeys;

// One table per record drives both directions, so the key order and the optional fields
// can't drift apart between encoding and decoding.
constexpr auto attributesFields = std::tuple{
    platform::codingField(AttributesKey::title, &RecordingActivityAttributes::title),
};

// Rows follow the order of the coded form. The last two point to std::optional members, so a
// paused state with neither set codes as phase and elapsed alone.
constexpr auto contentStateFields = std::tuple{
    platform::codingField(StateKey::phase, &ContentState::phase),
    platform::codingField(StateKey::elapsed, &ContentState::elapsed),
    platform::codingField(StateKey::runningSince, &ContentState::runningSince),
    platform::codingField(StateKey::detail, &ContentState::detail),
};

}  // namespace

std::expected<void, platform::EncodingError> RecordingActivityAttributes::encode(platform::Encoder& encoder) const {
  return platform::encodeFields(encoder, *this, attributesFields);
}

std::expected<RecordingActivityAttributes, platform::DecodingError> RecordingActivityAttributes::decode(
    const platform::Decoder& decoder) {
  return platform::decodeFields<RecordingActivityAttributes>(decoder, attributesFields);
}

std::expected<void, platform::EncodingError> ContentState::encode(platform::Encoder& encoder) const {
  return platform::encodeFields(encoder, *this, contentStateFields);
}

std::expected<ContentState, platform::DecodingError> ContentState::decode(const platform::Decoder& decoder) {
  return platform::decodeFields<ContentState>(decoder, contentStateFields);
}

}  // namespace brindlex
