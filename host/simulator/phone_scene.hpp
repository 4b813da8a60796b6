#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindlex::host {

/// How the phone stands: in the hand, or in StandBy (on its side, charging) showing the Live
/// Activity full screen or the widgets with the activity in a small space at the top.
enum class StandByMode { off, fullScreen, widgets };

/// The mode's name as the page sends it: "off", "fullScreen", "widgets".
[[nodiscard]] std::string_view name(StandByMode mode) noexcept;
[[nodiscard]] std::optional<StandByMode> standByModeNamed(std::string_view text) noexcept;
[[nodiscard]] std::span<const StandByMode> standByModes() noexcept;

/// Another app's stand-in activity that the page started.
struct RunningOtherApp {
  std::string id;  ///< one of the host's stand-ins ("a", "b")
  double relevanceScore = 0;
  /// When it started among the phone's activities: ties of relevance keep this order.
  std::uint64_t startedAs = 0;
  friend bool operator==(const RunningOtherApp&, const RunningOtherApp&) = default;
};

/// What the phone shows around the extension's activity: other apps' activities and how the
/// screen is lit. Changed only through the page's actions.
struct PhoneScene {
  std::vector<RunningOtherApp> others;
  StandByMode standBy = StandByMode::off;
  bool night = false;     ///< StandBy's night mode: everything in red
  bool alwaysOn = false;  ///< the always-on display: dimmed, views built with luminance reduced
  friend bool operator==(const PhoneScene&, const PhoneScene&) = default;
};

/// One Live Activity the phone shows, for ordering.
struct ShownActivity {
  std::string id;  ///< "brindlex" for the extension's own, else the stand-in's id
  double relevanceScore = 0;
  std::uint64_t startedAs = 0;
  /// Ended but still on the Lock Screen: no longer in the island.
  bool ended = false;
  friend bool operator==(const ShownActivity&, const ShownActivity&) = default;
};

/// The id the extension's own activity goes by among the phone's activities.
inline constexpr std::string_view ownActivityId = "brindlex";

/// The activities highest relevance first; of equal ones the earlier started first. An activity
/// without a relevance score counts as 0.
[[nodiscard]] std::vector<ShownActivity> byRelevance(std::vector<ShownActivity> activities);

/// The relevance scores the page may give, inclusive: 0 to 100.
inline constexpr double leastRelevance = 0;
inline constexpr double mostRelevance = 100;

}  // namespace brindlex::host
