#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "host/simulator/phone_scene.hpp"
#include "host/simulator/simulator_settings.hpp"
#include "host/surface/surface_table.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/core/system_version.hpp"
#include "platform/view/widget_family.hpp"

namespace brindlex::host {

/// Where on the simulated phone a tap lands: a place of the page, which shows one surface of the
/// surface table (a row the simulator draws, `SurfaceDescription::inSimulator`) or, for one of
/// the phone's screens, whichever of several it shows at the time.
struct TapSurface {
  /// The surface it shows; absent for a screen of several.
  std::optional<SurfaceKind> kind;
  /// As the page sends it ("islandExpanded"): the surface's name, or the screen's.
  std::string_view name;
  /// How the log names it ("the expanded Dynamic Island").
  std::string_view description;
  /// It may show the activity's buttons.
  bool hasButtons = false;

  friend bool operator==(const TapSurface& a, const TapSurface& b) noexcept { return a.name == b.name; }
};

/// Every place a tap may land, in the order the page lists them: the table's surfaces the
/// simulator draws, then the island shared with another app's activity (its two minimal
/// presentations) and the StandBy screen (full screen or beside widgets).
[[nodiscard]] std::span<const TapSurface> tapSurfaces();
/// The place showing `kind` alone; for a surface the simulator doesn't draw on its own, the
/// screen that shows it.
[[nodiscard]] const TapSurface& tapSurfaceOf(SurfaceKind kind);

/// A tap on a button: the host runs the intent it carries.
struct TapIntent {
  TapSurface surface = tapSurfaceOf(SurfaceKind::lockScreen);
  /// The intent's type name, one of the extension's intent catalog.
  std::string intent;
};

/// A tap on a link: the host opens the address in the app.
struct TapLink {
  TapSurface surface = tapSurfaceOf(SurfaceKind::widget);
  /// One of the extension's deep links ("brindlex://record", "brindlex://home"), or the address
  /// of another app's stand-in activity, which opens that app.
  std::string url;
};

/// The phone rings (the recording is interrupted), or the call ends.
struct StartCall {};
struct EndCall {};

/// New drawing settings; the fields not given keep their values.
struct ChangeSettings {
  std::optional<ContentSizeCategory> textSize;
  std::optional<std::string> locale;
  std::optional<platform::WidgetFamily> family;
  std::optional<platform::SystemVersion> system;

  /// `settings` with the given fields replaced.
  [[nodiscard]] SimulatorSettings appliedTo(SimulatorSettings settings) const;
};

/// The platform gives the running activity a new push token; the old one becomes invalid.
struct RotatePushToken {};

/// The phone goes off the network (the service keeps the newest push for it) or comes back.
struct SetOffline {
  bool offline = true;
};

/// The phone's clock jumps ahead, so that the activity's time limits can be seen.
struct SkipClock {
  /// One of `clockSkips()`.
  double seconds = 3600;
};

/// The skips the page offers, in seconds: 15 minutes, 1 hour, 4 hours.
[[nodiscard]] std::span<const double> clockSkips() noexcept;

/// The page starts or ends another app's stand-in activity, or gives it a new relevance.
struct ChangeOtherApp {
  enum class Kind { start, end, relevance };
  Kind kind = Kind::start;
  /// One of the host's stand-ins ("a", "b").
  std::string app;
  /// From `leastRelevance` to `mostRelevance`: given for a relevance change; a start without one
  /// starts at 0.
  std::optional<double> relevanceScore;
};

/// The phone's StandBy and Always-On switches; the fields not given keep their values.
struct ChangePhone {
  std::optional<StandByMode> standBy;
  std::optional<bool> night;
  std::optional<bool> alwaysOn;

  /// `scene` with the given switches set.
  [[nodiscard]] PhoneScene appliedTo(PhoneScene scene) const;
};

using SimulatorAction = std::variant<TapIntent, TapLink, StartCall, EndCall, ChangeSettings, SkipClock, RotatePushToken,
                                     SetOffline, ChangeOtherApp, ChangePhone>;

/// A form field of a request, as sent: name and value, in order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// Why a request's fields name no action.
struct ActionError {
  /// The field at fault ("intent"); empty when it is the request as a whole.
  std::string field;
  /// What was wrong, naming the accepted values; never the text that was sent.
  std::string message;

  /// "intent: not one of PauseRecordingIntent, ResumeRecordingIntent, StopRecordingIntent".
  [[nodiscard]] std::string describe() const;
};

/// Reads an action from the page's form fields. `action` is one of tap, startCall, endCall,
/// settings, skipClock, rotateToken, goOffline, goOnline, otherApp, phone; a tap takes `surface` and exactly one of
/// `intent` and `url`; settings take any of textSize, locale, family, system; skipClock takes `seconds`, one of
/// `clockSkips()`; otherApp takes `app`, `change` (start, end or relevance) and `relevance` (a decimal number from 0 to
/// 100; required for a relevance change, not taken by an end); phone takes any of standBy (off, fullScreen, widgets),
/// night and alwaysOn (on, off). Every value must come from its fixed list, and a field that is unknown, repeated, or
/// doesn't belong to the action is an error; a family and an intent must be among `choices`.
[[nodiscard]] std::expected<SimulatorAction, ActionError> parseSimulatorAction(const FormFields& fields,
                                                                               const SimulatorChoices& choices);

}  // namespace brindlex::host
