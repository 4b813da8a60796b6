/*
 * Encodes and decodes the widget's timeline entry, using one table for the key's text and another
 * that ties the key to the date member. Both directions read the same two tables.
 */
#include "extension/start_widget/start_recording_entry.hpp"

#include <tuple>

#include "platform/coder/coding_fields.hpp"

namespace brindlex {

namespace {

// This text is the member name in the coded form, so changing it changes what encode writes and
// what decode looks for together.
constexpr platform::EnumText<StartRecordingEntry::CodingKeys> entryCodingKeys[] = {
    {StartRecordingEntry::CodingKeys::date, "date"},
};

}  // namespace

// Found by argument-dependent lookup, so it lives in the key's own namespace.
[[nodiscard]] constexpr const auto& codingKeyTable(StartRecordingEntry::CodingKeys) noexcept { return entryCodingKeys; }

namespace {

constexpr auto entryFields = std::tuple{
    platform::codingField(StartRecordingEntry::CodingKeys::date, &StartRecordingEntry::date),
};

}  // namespace

std::expected<void, platform::EncodingError> StartRecordingEntry::encode(platform::Encoder& encoder) const {
  return platform::encodeFields(encoder, *this, entryFields);
}

std::expected<StartRecordingEntry, platform::DecodingError> StartRecordingEntry::decode(
    const platform::Decoder& decoder) {
  return platform::decodeFields<StartRecordingEntry>(decoder, entryFields);
}

}  // namespace brindlex
