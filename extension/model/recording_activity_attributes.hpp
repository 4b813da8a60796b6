#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date.hpp"

namespace platform {
class Decoder;
class Encoder;
struct DecodingError;
struct EncodingError;
}  // namespace platform

namespace brindlex {

/// What stays fixed for the life of one recording's Live Activity.
struct RecordingActivityAttributes {
  /// What changes during the activity; every update brings a complete new one.
  struct ContentState {
    /// Where the recording stands. Compared, hashed and coded by its raw text, never its number.
    enum class Phase : std::uint8_t { recording, paused, interrupted, saving, saved };

    /// The keys of the coded form; each one's text is the field's name.
    enum class CodingKeys : std::uint8_t { phase, elapsed, runningSince, detail };

    Phase phase = Phase::recording;
    /// Recorded seconds so far, shown as a fixed counter whenever the live timer isn't running.
    /// Any double, negative and non-finite ones included.
    double elapsed = 0;
    /// The moment from which the live timer counts up; read only while recording.
    std::optional<platform::Date> runningSince;
    /// An extra status line, shown while interrupted.
    std::optional<std::string> detail;

    /// One keyed object: phase, elapsed, then runningSince and detail when present.
    [[nodiscard]] std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const;
    [[nodiscard]] static std::expected<ContentState, platform::DecodingError> decode(const platform::Decoder& decoder);

    /// Field by field: a NaN elapsed equals nothing, +0.0 equals -0.0, and details compare under
    /// canonical equivalence.
    friend bool operator==(const ContentState& a, const ContentState& b);
  };

  /// The keys of the coded form; each one's text is the field's name.
  enum class CodingKeys : std::uint8_t { title };

  /// The recording's title, shown as the app supplied it.
  std::string title;

  [[nodiscard]] std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const;
  [[nodiscard]] static std::expected<RecordingActivityAttributes, platform::DecodingError> decode(
      const platform::Decoder& decoder);
};

using ContentState = RecordingActivityAttributes::ContentState;
using Phase = ContentState::Phase;

inline constexpr Phase allPhases[] = {Phase::recording, Phase::paused, Phase::interrupted, Phase::saving, Phase::saved};

}  // namespace brindlex

// Declared with the types, so that no use of std::hash can come before them.
template <>
struct std::hash<brindlex::RecordingActivityAttributes::ContentState> {
  [[nodiscard]] std::size_t operator()(const brindlex::RecordingActivityAttributes::ContentState& state) const;
};

template <>
struct std::hash<brindlex::RecordingActivityAttributes::ContentState::Phase> {
  [[nodiscard]] std::size_t operator()(brindlex::RecordingActivityAttributes::ContentState::Phase phase) const;
};
