/*
 * Lists the intent types that go into the catalog, which is returned by value; a new intent has to
 * be added here to be in it.
 */
#include "extension/commands/recording_intent_catalog.hpp"

#include "extension/commands/pause_recording_intent.hpp"
#include "extension/commands/resume_recording_intent.hpp"
#include "extension/commands/stop_recording_intent.hpp"

namespace brindlex {

platform::IntentCatalog recordingIntentCatalog() {
  return platform::IntentCatalog::of<PauseRecordingIntent, ResumeRecordingIntent, StopRecordingIntent>();
}

}  // namespace brindlex
