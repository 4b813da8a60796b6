/*
 * Gives the pause intent its title and, in runtime builds, a perform that leaves the work to
 * performRecordingCommand.
 */
#include "extension/commands/pause_recording_intent.hpp"

#if BRINDLEX_WITH_RUNTIME
#include "extension/commands/recording_intent_perform.hpp"
#endif

namespace brindlex {

platform::LocalizedStringResource PauseRecordingIntent::title() {
  // Simultaneous first calls still build this only once.
  static const platform::LocalizedStringResource resource =
      platform::LocalizedStringResource::literal("Pause Recording");
  return resource;
}

#if BRINDLEX_WITH_RUNTIME
boost::asio::awaitable<platform::IntentResult> PauseRecordingIntent::perform() const {
  return performRecordingCommand(command);
}
#endif

}  // namespace brindlex
