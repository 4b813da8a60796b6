#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "host/simulator/simulator_settings.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/core/system_version.hpp"
#include "platform/view/widget_family.hpp"

namespace brindlex::host {

/// Where on the simulated phone a tap lands.
enum class TapSurface { widget, lockScreen, islandExpanded, islandCompact, islandMinimal };

/// The surface's name as the page sends it ("islandExpanded").
[[nodiscard]] std::string_view name(TapSurface surface) noexcept;
/// How the log names it ("the expanded Dynamic Island").
[[nodiscard]] std::string_view description(TapSurface surface) noexcept;

/// A tap on a button: the host runs the intent it carries.
struct TapIntent {
  TapSurface surface = TapSurface::lockScreen;
  /// The intent's type name, one of the extension's intent catalog.
  std::string intent;
};

/// A tap on a link: the host opens the address in the app.
struct TapLink {
  TapSurface surface = TapSurface::widget;
  /// One of the extension's deep links: "brindlex://record" or "brindlex://home".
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

using SimulatorAction =
    std::variant<TapIntent, TapLink, StartCall, EndCall, ChangeSettings, SkipClock, RotatePushToken, SetOffline>;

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
/// settings, skipClock, rotateToken, goOffline, goOnline; a tap takes `surface` and exactly one of `intent` and `url`;
/// settings take any of textSize, locale, family, system; skipClock takes `seconds`, one of `clockSkips()`. Every value
/// must come from its fixed list, and a field that is unknown, repeated, or doesn't belong to the action is an error.
[[nodiscard]] std::expected<SimulatorAction, ActionError> parseSimulatorAction(const FormFields& fields);

}  // namespace brindlex::host
