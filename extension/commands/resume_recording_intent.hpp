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

/// What the Live Activity's Resume button runs: it passes `resume` to the app's handler.
struct ResumeRecordingIntent : platform::LiveActivityIntent<ResumeRecordingIntent> {
  static constexpr std::string_view typeName = "ResumeRecordingIntent";
  static constexpr RecordingCommandCenter::Command command = RecordingCommandCenter::Command::resume;

  /// "Resume Recording", as a copy of the resource made on the first read.
  [[nodiscard]] static platform::LocalizedStringResource title();

#if BRINDLEX_WITH_RUNTIME
  /// Sends `resume` through the shared command center and completes, with the empty result, once
  /// the app's handler has finished with it (at once without a handler). Never fails. The
  /// operation doesn't refer to this intent, so it may outlive it.
  [[nodiscard]] boost::asio::awaitable<platform::IntentResult> perform() const;
#endif
};

}  // namespace brindlex
