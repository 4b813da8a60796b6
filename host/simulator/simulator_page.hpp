#pragma once

#include <string>
#include <string_view>

#include "host/simulator/simulator_settings.hpp"

namespace brindlex::host {

/// The simulator's page: the phone's Lock Screen (start-recording widget and Live Activity),
/// the Dynamic Island's three presentations, the phone's controls (a call, text size, locale,
/// widget family, system) and the log. Its script and style sheet are separate resources;
/// everything it shows arrives by server-sent events. `settings` preselects the pickers, which
/// offer `choices`' families.
[[nodiscard]] std::string simulatorPageHtml(const SimulatorSettings& settings, const SimulatorChoices& choices);

/// The page's script: it places the drawings, keeps live timers counting, sends taps and the
/// controls' changes, and appends log entries, always as text.
[[nodiscard]] const std::string& simulatorScript();

[[nodiscard]] std::string_view simulatorStyleSheet() noexcept;

/// The policy the page is served with: its own script, style sheet and event stream, the
/// drawings' own styles allowed by hash, and nothing else: no other origin, no inline script,
/// no frames, no forms.
[[nodiscard]] std::string simulatorContentSecurityPolicy();

}  // namespace brindlex::host
