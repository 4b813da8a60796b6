#pragma once

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/activity/activity_view_context.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/environment.hpp"

namespace brindlex {

/// The Dynamic Island of a recording's Live Activity: the expanded presentation (icon, title,
/// clock, and the status row with the controls), the compact one (icon and clock), the minimal
/// one (icon), opening the app at its home address when tapped, with a yellow keyline.
[[nodiscard]] platform::DynamicIsland recordingDynamicIsland(
    const platform::ActivityViewContext<RecordingActivityAttributes>& context,
    const platform::Environment& environment);

}  // namespace brindlex
