/*
 * Hashes a command by its text: pause feeds "pause", not 0, so reordering the enum changes no hash
 * input.
 */
#include "extension/commands/recording_command_center.hpp"

namespace brindlex {

using Command = RecordingCommandCenter::Command;

void hashInto(platform::Hasher& hasher, Command command) { hasher.combine(rawValue(command)); }

}  // namespace brindlex
