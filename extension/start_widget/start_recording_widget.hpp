#pragma once

#include <string>

#include "extension/start_widget/start_recording_provider.hpp"
#include "platform/widget/static_configuration.hpp"

namespace brindlex {

/// The start-recording widget for the Home Screen and the Lock Screen: one never-reloaded
/// entry, drawn by `StartRecordingView`, that opens the app to record.
struct StartRecordingWidget {
  using Configuration = platform::StaticConfiguration<StartRecordingProvider>;

  /// The host app's bundle identifier followed by ".StartRecording".
  [[nodiscard]] static std::string kind();

  /// Built afresh on every call.
  [[nodiscard]] Configuration body() const;
};

}  // namespace brindlex
