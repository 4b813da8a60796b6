/*
 * Gives the stop intent its title and, in runtime builds, a perform that leaves the work to
 * performRecordingCommand.
 */
#include "extension/commands/stop_recording_intent.hpp"

#if BRINDLEX_WITH_RUNTIME
#include "extension/commands/recording_intent_perform.hpp"
#endif

namespace brindlex {

platform::LocalizedStringResource StopRecordingIntent::title() {
  static const platform::LocalizedStringResource resource =
      platform::LocalizedStringResource::literal("Stop and Save Recording");
  return resource;
}

#if BRINDLEX_WITH_RUNTIME
// command is a static constant, so the returned operation needs nothing from this object.
boost::asio::awaitable<platform::IntentResult> StopRecordingIntent::perform() const {
  return performRecordingCommand(command);
}
#endif

}  // namespace brindlex
