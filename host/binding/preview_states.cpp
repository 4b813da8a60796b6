#include "host/binding/preview_states.hpp"

#include <utility>

#include "extension/model/activity_json.hpp"

namespace brindlex::host {

std::vector<PreviewState> recordingLifeStates(platform::Date now) {
  constexpr double elapsed = 754;  // 12:34
  const platform::Date started = now.addingTimeInterval(-elapsed);
  const std::pair<std::string, ContentState> moments[] = {
      {"recording, live timer", {Phase::recording, elapsed, started, std::nullopt}},
      {"recording, no start time", {Phase::recording, elapsed, std::nullopt, std::nullopt}},
      // A start time left over from recording: the clock must stand still all the same.
      {"paused", {Phase::paused, elapsed, started, std::nullopt}},
      {"interrupted, with detail", {Phase::interrupted, elapsed, std::nullopt, "Phone call"}},
      {"interrupted, no detail", {Phase::interrupted, elapsed, std::nullopt, std::nullopt}},
      {"saving", {Phase::saving, elapsed, std::nullopt, std::nullopt}},
      {"saved", {Phase::saved, 3725, std::nullopt, std::nullopt}},
  };
  std::vector<PreviewState> states;
  // Finite figures and plain texts: each codes.
  for (const auto& [label, state] : moments) states.push_back({label, encodeJson(state).value_or(std::string())});
  return states;
}

}  // namespace brindlex::host
