#pragma once

#include <string_view>

#include "extension/commands/recording_command_center.hpp"
#include "extension/commands/recording_intent.hpp"

namespace brindlex {

/// What the Live Activity's Stop button runs: it passes `stop` to the app's handler.
struct StopRecordingIntent : RecordingIntent<StopRecordingIntent> {
  static constexpr std::string_view typeName = "StopRecordingIntent";
  static constexpr std::string_view titleText = "Stop and Save Recording";
  // The title says "and Save", but saving is the app's business: the command is plain stop.
  static constexpr RecordingCommandCenter::Command command = RecordingCommandCenter::Command::stop;
};

}  // namespace brindlex
