#pragma once

#include <string_view>

#include "extension/commands/recording_command_center.hpp"
#include "extension/commands/recording_intent.hpp"

namespace brindlex {

/// What the Live Activity's Resume button runs: it passes `resume` to the app's handler.
struct ResumeRecordingIntent : RecordingIntent<ResumeRecordingIntent> {
  static constexpr std::string_view typeName = "ResumeRecordingIntent";
  static constexpr std::string_view titleText = "Resume Recording";
  static constexpr RecordingCommandCenter::Command command = RecordingCommandCenter::Command::resume;
};

}  // namespace brindlex
