#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brindlex::host {

/// One line of the simulator's log panel: a step of a tap's way through host, extension and app.
struct SimulatorLogEntry {
  enum class Kind : std::uint8_t {
    tap,      ///< the person touched the phone
    intent,   ///< the host ran an intent's perform
    command,  ///< the app's handler received a command
    state,    ///< the app published a content state (the text is its coded form)
    app,      ///< what the stand-in app did or ignored
    host,     ///< what the simulated phone did (opened a link, ended an activity, drew anew)
    push,     ///< a push that arrived: applied, ignored or refused, and why
  };

  Kind kind = Kind::host;
  std::string text;
};

/// The kind's name as the page shows it ("command").
[[nodiscard]] constexpr std::string_view name(SimulatorLogEntry::Kind kind) noexcept {
  switch (kind) {
    case SimulatorLogEntry::Kind::tap: return "tap";
    case SimulatorLogEntry::Kind::intent: return "intent";
    case SimulatorLogEntry::Kind::command: return "command";
    case SimulatorLogEntry::Kind::state: return "state";
    case SimulatorLogEntry::Kind::app: return "app";
    case SimulatorLogEntry::Kind::host: return "host";
    case SimulatorLogEntry::Kind::push: return "push";
  }
  return "host";
}

}  // namespace brindlex::host
