#pragma once

#include "host/simulator/stand_in_app_port.hpp"

namespace brindlex::host {

/// The stand-in app as the Brindlex app: its recording's state coded as the extension's
/// `ContentState`, and its command handler installed in `RecordingCommandCenter::shared()`,
/// where the extension's recording intents send their commands.
[[nodiscard]] StandInAppPort standInBrindlex();

}  // namespace brindlex::host
