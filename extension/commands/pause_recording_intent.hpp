#pragma once

#include <string_view>

#include "extension/commands/recording_command_center.hpp"
#include "platform/intents/live_activity_intent.hpp"
#include "platform/localization/localized_string_resource.hpp"

#if BRINDLEX_WITH_RUNTIME
#include <boost/asio/awaitable.hpp>

#include "platform/intents/intent_result.hpp"
#endif

namespace brindlex {

/// What the Live Activity's Pause button runs: it passes `pause` to the app's handler.
struct PauseRecordingIntent : platform::LiveActivityIntent<PauseRecordingIntent> {
  static constexpr std::string_view typeName = "PauseRecordingIntent";
  static constexpr RecordingCommandCenter::Command command = RecordingCommandCenter::Command::pause;

  /// "Pause Recording", as a copy of the resource made on the first read.
  [[nodiscard]] static platform::LocalizedStringResource title();

#if BRINDLEX_WITH_RUNTIME
  /// Sends `pause` through the shared command center and completes, with the empty result, once
  /// the app's handler has finished with it (at once without a handler). Never fails. The
  /// operation doesn't refer to this intent, so it may outlive it.
  [[nodiscard]] boost::asio::awaitable<platform::IntentResult> perform() const;
#endif
};

}  // namespace brindlex
