#include "extension/commands/recording_command_center.hpp"

namespace brindlex {

using Command = RecordingCommandCenter::Command;

std::string_view rawValue(Command command) noexcept {
  switch (command) {
    case Command::pause: return "pause";
    case Command::resume: return "resume";
    case Command::stop: return "stop";
  }
  return {};
}

std::optional<Command> recordingCommandFromRawValue(std::string_view text) noexcept {
  for (const Command command : allRecordingCommands) {
    if (rawValue(command) == text) return command;
  }
  return std::nullopt;
}

void hashInto(platform::Hasher& hasher, Command command) { hasher.combine(rawValue(command)); }

}  // namespace brindlex
