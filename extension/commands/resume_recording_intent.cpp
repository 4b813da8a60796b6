/*
 * Gives the resume intent its title and, in runtime builds, a perform that leaves the work to
 * performRecordingCommand.
 */
#include "extension/commands/resume_recording_intent.hpp"

#if BRINDLEX_WITH_RUNTIME
#include "extension/commands/recording_intent_perform.hpp"
#endif

namespace brindlex {

platform::LocalizedStringResource ResumeRecordingIntent::title() {
  // Built on the first call, and later calls copy it.
  static const platform::LocalizedStringResource resource =
      platform::LocalizedStringResource::literal("Resume Recording");
  return resource;
}

#if BRINDLEX_WITH_RUNTIME
boost::asio::awaitable<platform::IntentResult> ResumeRecordingIntent::perform() const {
  return performRecordingCommand(command);
}
#endif

}  // namespace brindlex
