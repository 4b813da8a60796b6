#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/hosting/hosted_extension.hpp"
#include "host/push/coded_attributes.hpp"
#include "host/simulator/phone_frame.hpp"
#include "host/simulator/phone_scene.hpp"
#include "host/simulator/simulator_settings.hpp"
#include "host/text/text_measurer.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// The Live Activity as the phone holds it: what the app started it with, the content state it
/// last published, and whether it has ended.
struct SimulatedActivity {
  CodedAttributes attributes;
  /// Coded.
  std::string state;
  /// The phase it shows ("interrupted"), as the app reads its state.
  std::string phase;
  /// An ended activity keeps its last content on the Lock Screen and leaves the Dynamic Island.
  bool ended = false;
  /// Past its stale date: drawn as before, marked as out of date.
  bool stale = false;
  /// Orders it among the phone's activities (a push may set it); none counts as 0.
  std::optional<double> relevanceScore{};
  /// When it started among the phone's activities, for ties of relevance.
  std::uint64_t startedAs = 0;
};

/// What the page shows beside the drawings: the activity's life, the phone's clock and an alert
/// being shown.
struct PhoneState {
  /// "none", "active", "stale", "ended" or "dismissed".
  std::string life = "none";
  /// Seconds the phone's clock runs ahead of the real time.
  double clockOffset = 0;
  struct Alert {
    std::string title;
    std::string body;
  };
  /// A push's alert while its banner shows.
  std::optional<Alert> alert;
};

/// Everything the page draws at one moment, each surface as an SVG document from the host's
/// renderer (its texts and attributes escaped there).
struct SimulatorFrame {
  /// Empty when the host refused to draw it (`widgetError` says why).
  std::string widget;
  /// Why the widget isn't drawn: the host's refusal, as a widget host would answer it.
  std::optional<std::string> widgetError;
  /// Absent without an activity.
  std::optional<std::string> lockScreen;
  /// Absent without an activity, or once it has ended.
  std::optional<std::string> islandExpanded;
  std::optional<std::string> islandCompact;
  std::optional<std::string> islandMinimal;
  /// Why the activity isn't drawn although there is one: the host refused its data (larger
  /// than the platform carries, or not decodable), as a widget host would.
  std::optional<std::string> activityError;
  /// The surfaces drawn cut short, a view tree deeper than layout follows: "lockScreen: the view
  /// tree is deeper than layout follows (…)", one each.
  std::vector<std::string> cutShort{};
  /// Other apps' activities, the island they share, StandBy.
  PhoneFrame phone;
};

/// Draws the widget in the settings' family and, when there is one, the activity on the Lock
/// Screen and in the three island presentations, at `now`, with what `scene` adds around them:
/// with another activity in the island, ours has no compact presentation (it shows minimal);
/// on the always-on display its Lock Screen is the dimmed one, built with luminance reduced.
/// Each surface's ids have their own prefix, so the drawings can share a page.
[[nodiscard]] SimulatorFrame renderSimulatorFrame(const HostedExtension& extension, const SimulatorSettings& settings,
                                                  const std::optional<SimulatedActivity>& activity, platform::Date now,
                                                  const TextMeasurer& measurer, const PhoneScene& scene = {});

/// The frame as the page reads it, one line of JSON:
/// {"settings":{…},"activity":null|{"title","status":"active"|"stale"|"ended","phase","contentState"},
///  "surfaces":{"widget":svg,"lockScreen":svg|null,…,"standBy","islandMinimals","otherCompact",
///  "otherLockScreen-a",…:
///  svg|null},"activityError":null|text,"widgetError":null|text,"cutShort":[text…],"life":…,"clockOffset":seconds,
///  "alert":null|{"title","body"},"phone":{"standBy","night","alwaysOn","others":[{"id","name","relevance"}…],
///  "lockScreenOrder":[ids],"islandOrder":[ids]}}. `contentState` is the coded form.
[[nodiscard]] std::string simulatorFrameJson(const SimulatorFrame& frame, const SimulatorSettings& settings,
                                             const std::optional<SimulatedActivity>& activity,
                                             const PhoneState& phone = {}, const PhoneScene& scene = {});

}  // namespace brindlex::host
