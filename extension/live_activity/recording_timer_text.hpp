#pragma once

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"

namespace brindlex {

/// The Live Activity's clock: while recording, a live count-up from `runningSince` that the
/// host keeps current by itself; otherwise the fixed text of `elapsed`. It sets no font, colour
/// or digit style: each caller does.
struct RecordingTimerText {
  ContentState state;

  /// A two-way choice: the live timer first, the fixed text second, so a change between them
  /// is a change of branch.
  [[nodiscard]] platform::View body(const platform::Environment& environment) const;
};

}  // namespace brindlex
