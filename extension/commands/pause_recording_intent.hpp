#pragma once

#include <string_view>

#include "extension/commands/recording_command_center.hpp"
#include "extension/commands/recording_intent.hpp"

namespace brindlex {

/// What the Live Activity's Pause button runs: it passes `pause` to the app's handler.
struct PauseRecordingIntent : RecordingIntent<PauseRecordingIntent> {
  static constexpr std::string_view typeName = "PauseRecordingIntent";
  static constexpr std::string_view titleText = "Pause Recording";
  static constexpr RecordingCommandCenter::Command command = RecordingCommandCenter::Command::pause;
};

}  // namespace brindlex
