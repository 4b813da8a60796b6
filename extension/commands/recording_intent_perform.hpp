#pragma once

#include <boost/asio/awaitable.hpp>

#include "extension/commands/recording_command_center.hpp"
#include "platform/intents/intent_result.hpp"

namespace brindlex {

/// What each recording intent's `perform` does with its command: it runs on the
/// general-purpose executor, gets the shared center on the main actor and awaits `send` there,
/// both in one visit (`sendToShared`), and completes back on the general-purpose executor with
/// the empty result. The awaiting coroutine resumes on its own executor.
[[nodiscard]] boost::asio::awaitable<platform::IntentResult> performRecordingCommand(
    RecordingCommandCenter::Command command);

}  // namespace brindlex
