/*
 * Gives the StandBy modes their names, finds a mode by its name, and orders the phone's activities
 * by relevance. The lookup goes through `modes` and `name`, so the two directions can't disagree.
 */
#include "host/simulator/phone_scene.hpp"

#include <algorithm>
#include <array>

namespace brindlex::host {

namespace {

// A new mode must be added here too, or `standByModeNamed` won't find it and the page won't offer
// it.
constexpr std::array modes{StandByMode::off, StandByMode::fullScreen, StandByMode::widgets};

}  // namespace

std::string_view name(StandByMode mode) noexcept {
  switch (mode) {
    case StandByMode::off: return "off";
    case StandByMode::fullScreen: return "fullScreen";
    case StandByMode::widgets: return "widgets";
  }
  return "off";
}

std::optional<StandByMode> standByModeNamed(std::string_view text) noexcept {
  for (const StandByMode mode : modes) {
    if (name(mode) == text) return mode;
  }
  return std::nullopt;
}

std::span<const StandByMode> standByModes() noexcept { return modes; }

std::vector<ShownActivity> byRelevance(std::vector<ShownActivity> activities) {
  std::ranges::stable_sort(activities, [](const ShownActivity& a, const ShownActivity& b) {
    // Scores 50 (started 3rd), 80 (2nd) and 50 (1st) come out as 80, 50 (1st), 50 (3rd).
    if (a.relevanceScore != b.relevanceScore) return a.relevanceScore > b.relevanceScore;
    return a.startedAs < b.startedAs;
  });
  return activities;
}

}  // namespace brindlex::host
