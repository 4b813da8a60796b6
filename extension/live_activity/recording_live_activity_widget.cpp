/*
 * Pairs a Lock Screen builder with a Dynamic Island builder in one configuration. `body()` draws
 * nothing itself: each builder gets the context and environment as arguments when it is called.
 */
#include "extension/live_activity/recording_live_activity_widget.hpp"

#include "extension/live_activity/lock_screen_recording_view.hpp"
#include "extension/live_activity/palette.hpp"
#include "extension/live_activity/recording_dynamic_island.hpp"
#include "platform/view/custom_view.hpp"

namespace brindlex {

using Context = RecordingLiveActivityWidget::Configuration::Context;

RecordingLiveActivityWidget::Configuration RecordingLiveActivityWidget::body() const {
  return Configuration(
      // The Lock Screen: the same purple background and white system buttons in every phase.
      [](const Context& context, const platform::Environment& environment) {
        // The view holds its own copies of the title and state, not a reference to the context.
        return platform::body(LockScreenRecordingView{context.attributes.title, context.state}, environment)
            .activityBackgroundTint(backgroundPurple())
            .activitySystemActionForegroundColor(platform::Color::white);
      },
      recordingDynamicIsland);
}

}  // namespace brindlex
