#include "host/binding/stand_in_brindlex.hpp"

#include <memory>
#include <utility>

#include "extension/commands/recording_command_center.hpp"
#include "extension/model/activity_json.hpp"
#include "platform/coder/decoder.hpp"

namespace brindlex::host {

namespace {

using Command = StandInAppPort::Command;

// Case by case, so that a case added to either side fails to build until it is matched here.
Phase phaseOf(RecordingState::Phase phase) noexcept {
  switch (phase) {
    case RecordingState::Phase::recording: return Phase::recording;
    case RecordingState::Phase::paused: return Phase::paused;
    case RecordingState::Phase::interrupted: return Phase::interrupted;
    case RecordingState::Phase::saving: return Phase::saving;
    case RecordingState::Phase::saved: return Phase::saved;
  }
  // Reached when the value is none of the enumerators, which a cast can produce; without it the
  // function would end with no return value.
  return Phase::recording;
}

RecordingState::Phase phaseOf(Phase phase) noexcept {
  switch (phase) {
    case Phase::recording: return RecordingState::Phase::recording;
    case Phase::paused: return RecordingState::Phase::paused;
    case Phase::interrupted: return RecordingState::Phase::interrupted;
    case Phase::saving: return RecordingState::Phase::saving;
    case Phase::saved: return RecordingState::Phase::saved;
  }
  return RecordingState::Phase::recording;
}

Command commandOf(RecordingCommandCenter::Command command) noexcept {
  switch (command) {
    case RecordingCommandCenter::Command::pause: return Command::pause;
    case RecordingCommandCenter::Command::resume: return Command::resume;
    case RecordingCommandCenter::Command::stop: return Command::stop;
  }
  return Command::pause;
}

// The mirror of `recordingStateOf`: the phase is mapped by name and the elapsed time, start and
// detail are carried over as they are, so a state survives the trip there and back.
ContentState contentStateOf(const RecordingState& state) {
  return ContentState{phaseOf(state.phase), state.elapsed, state.runningSince, state.detail};
}

RecordingState recordingStateOf(const ContentState& state) {
  return RecordingState{phaseOf(state.phase), state.elapsed, state.runningSince, state.detail};
}

}  // namespace

StandInAppPort standInBrindlex() {
  return StandInAppPort{
      .codeState = [](const RecordingState& state) -> std::expected<std::string, std::string> {
        auto coded = encodeJson(contentStateOf(state));
        if (!coded) return std::unexpected(coded.error().description());
        return std::move(*coded);
      },
      .readState = [](platform::JsonValue coded) -> std::expected<RecordingState, std::string> {
        auto state = platform::Decoder(coded, nullptr, nullptr).decode<ContentState>();
        if (!state) return std::unexpected(state.error().message);
        return recordingStateOf(*state);
      },
      .installCommandHandler =
          [](StandInAppPort::CommandHandler handler) {
            // The lambda owns the handler, so the handler doesn't depend on this call's parameter,
            // which is gone once the call returns.
            RecordingCommandCenter::shared().setHandler(
                [handler = std::move(handler)](RecordingCommandCenter::Command command) {
                  return handler(commandOf(command));
                });
            // Tells the caller where the handler was installed.
            return std::string("RecordingCommandCenter.shared");
          },
  };
}

}  // namespace brindlex::host
