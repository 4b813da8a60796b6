#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "host/simulator/recorder_model.hpp"
#include "platform/coder/json_value.hpp"

namespace brindlex::host {

/// What the stand-in app does that only the types of the app it stands in for can: code its
/// recording's state as the Live Activity's content state and read a coded one back, and
/// install its handler where the Live Activity's buttons send their commands. The binding room
/// makes one; the app holds it by value.
struct StandInAppPort {
  /// What a button can ask the app to do.
  enum class Command : std::uint8_t { pause, resume, stop };
  /// The app's receiver of commands; it runs wherever the buttons' sender calls it.
  using CommandHandler = std::function<boost::asio::awaitable<void>(Command)>;

  /// The state, coded as the extension's content state; an error saying why it can't be.
  std::function<std::expected<std::string, std::string>(const RecordingState&)> codeState;
  /// A coded content state in the app's terms; an error saying why it doesn't decode.
  std::function<std::expected<RecordingState, std::string>(platform::JsonValue)> readState;
  /// Installs the handler in place of any other (on the main actor); says where, for the log
  /// ("RecordingCommandCenter.shared").
  std::function<std::string(CommandHandler)> installCommandHandler;
};

/// The command's name as the app's code spells it ("pause").
[[nodiscard]] std::string_view name(StandInAppPort::Command command) noexcept;

}  // namespace brindlex::host
