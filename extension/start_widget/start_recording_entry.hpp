#pragma once

#include <cstdint>
#include <expected>

#include "platform/core/date.hpp"

namespace platform {
class Decoder;
class Encoder;
struct DecodingError;
struct EncodingError;
}  // namespace platform

namespace brindlex {

/// The start-recording widget's one timeline entry. It carries nothing but its date, and the
/// view doesn't read it: the date only tells the host from when the entry holds. It gives no
/// relevance of its own.
struct StartRecordingEntry {
  /// The keys of the coded form, in which the entry crosses the host boundary.
  enum class CodingKeys : std::uint8_t { date };

  /// The moment the entry was made.
  platform::Date date;

  /// {"date": seconds since 2001-01-01}.
  [[nodiscard]] std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const;
  [[nodiscard]] static std::expected<StartRecordingEntry, platform::DecodingError> decode(
      const platform::Decoder& decoder);

  friend constexpr bool operator==(StartRecordingEntry, StartRecordingEntry) = default;
};

}  // namespace brindlex
