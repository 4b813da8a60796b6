#pragma once

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"

namespace brindlex {

/// The symbol that tells a recording's phase at a glance, in the phase's colour: a red
/// waveform (animated from iOS 17.0 on), a pause symbol while paused or interrupted, circular
/// arrows while saving and a check mark once saved. It sets no font or size: the caller's
/// font sizes the symbol.
struct RecordingStateIcon {
  Phase phase = Phase::recording;

  /// A nested two-way choice: recording, paused and interrupted in the first branch (recording
  /// first, then paused and interrupted sharing one view), saving and saved in the second.
  [[nodiscard]] platform::View body(const platform::Environment& environment) const;
};

}  // namespace brindlex
