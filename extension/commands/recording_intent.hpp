#pragma once

#include <string>

#include "extension/commands/recording_command_center.hpp"
#include "platform/intents/live_activity_intent.hpp"
#include "platform/localization/localized_string_resource.hpp"

#if BRINDLEX_WITH_RUNTIME
#include <boost/asio/awaitable.hpp>

#include "extension/commands/recording_intent_perform.hpp"
#include "platform/intents/intent_result.hpp"
#endif

namespace brindlex {

/// The one shape of the recording intents. Each passes its command to the app's handler
/// through the shared command center and differs from the others only in three constants of
/// `Self`: `typeName`, `titleText` and `command`.
template <class Self>
struct RecordingIntent : platform::LiveActivityIntent<Self> {
  /// `Self::titleText`, as a copy of the resource made on the first read.
  [[nodiscard]] static platform::LocalizedStringResource title() {
    static const platform::LocalizedStringResource resource =
        platform::LocalizedStringResource::literal(std::string(Self::titleText));
    return resource;
  }

#if BRINDLEX_WITH_RUNTIME
  /// Sends `Self::command` through the shared command center and completes, with the empty
  /// result, once the app's handler has finished with it (at once without a handler). Never
  /// fails, and the caller's cancellation doesn't cut it short. The operation doesn't refer to
  /// this intent, so it may outlive it.
  [[nodiscard]] boost::asio::awaitable<platform::IntentResult> perform() const {
    return performRecordingCommand(Self::command);
  }
#endif
};

}  // namespace brindlex
