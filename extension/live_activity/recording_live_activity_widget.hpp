#pragma once

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/activity/activity_configuration.hpp"

namespace brindlex {

/// The widget the host renders for a running recording's Live Activity: its Lock Screen
/// presentation and its Dynamic Island, both computed afresh from the activity context at
/// every change. It has no kind, display name or description.
struct RecordingLiveActivityWidget {
  using Configuration = platform::ActivityConfiguration<RecordingActivityAttributes>;

  [[nodiscard]] Configuration body() const;
};

}  // namespace brindlex
