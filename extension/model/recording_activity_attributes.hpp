#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date.hpp"

namespace brindlex {

/// What stays fixed for the life of one recording's Live Activity.
struct RecordingActivityAttributes {
  /// What changes during the activity; every update brings a complete new one.
  struct ContentState {
    /// Where the recording stands. Compared, hashed and coded by its raw text, never its number.
    enum class Phase : std::uint8_t { recording, paused, interrupted, saving, saved };

    Phase phase = Phase::recording;
    /// Recorded seconds so far, shown as a fixed counter whenever the live timer isn't running.
    /// Any double, negative and non-finite ones included.
    double elapsed = 0;
    /// The moment from which the live timer counts up; read only while recording.
    std::optional<platform::Date> runningSince;
    /// An extra status line, shown while interrupted.
    std::optional<std::string> detail;
  };

  /// The recording's title, shown as the app supplied it.
  std::string title;
};

using ContentState = RecordingActivityAttributes::ContentState;
using Phase = ContentState::Phase;

inline constexpr Phase allPhases[] = {Phase::recording, Phase::paused, Phase::interrupted, Phase::saving,
                                      Phase::saved};

}  // namespace brindlex
