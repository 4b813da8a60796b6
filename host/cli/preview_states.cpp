#include "host/cli/preview_states.hpp"

namespace brindlex::host {

std::vector<PreviewState> recordingLifeStates(platform::Date now) {
  constexpr double elapsed = 754;  // 12:34
  const platform::Date started = now.addingTimeInterval(-elapsed);
  return {
      {"recording, live timer", {Phase::recording, elapsed, started, std::nullopt}},
      {"recording, no start time", {Phase::recording, elapsed, std::nullopt, std::nullopt}},
      // A start time left over from recording: the clock must stand still all the same.
      {"paused", {Phase::paused, elapsed, started, std::nullopt}},
      {"interrupted, with detail", {Phase::interrupted, elapsed, std::nullopt, "Phone call"}},
      {"interrupted, no detail", {Phase::interrupted, elapsed, std::nullopt, std::nullopt}},
      {"saving", {Phase::saving, elapsed, std::nullopt, std::nullopt}},
      {"saved", {Phase::saved, 3725, std::nullopt, std::nullopt}},
  };
}

}  // namespace brindlex::host
