#pragma once

#include <string_view>

#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "extension/start_widget/start_recording_widget.hpp"
#include "platform/widget/host/activity_attributes_name.hpp"
#include "platform/widget/tuple_widget.hpp"
#include "platform/widget/widget_bundle.hpp"

namespace brindlex {

/// The extension's widgets, in the order the host offers them: the start-recording widget,
/// then the recording's Live Activity. Nothing removes either of them.
struct BrindlexWidgetsBundle {
  using Body = platform::TupleWidget<StartRecordingWidget, RecordingLiveActivityWidget>;

  /// Makes both widgets afresh on every call.
  [[nodiscard]] Body body() const;
};

static_assert(platform::WidgetBundle<BrindlexWidgetsBundle>);

}  // namespace brindlex

/// The host knows the Live Activity's data by its attributes type's name.
template <>
inline constexpr std::string_view platform::activityAttributesName<brindlex::RecordingActivityAttributes> =
    "RecordingActivityAttributes";
