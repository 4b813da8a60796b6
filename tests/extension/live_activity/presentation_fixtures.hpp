/*
 * Builds the inputs of the presentation tests and renders them through the widget. A test makes a
 * state with stateOf, wraps it and a title with contextOf, then passes that context and an
 * environment to lockScreen or island. Each of those two calls goes through a newly made widget,
 * so no widget object is shared between renderings.
 */
#pragma once

#include <optional>
#include <string>

#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "extension/model/recording_activity_attributes.hpp"
#include "platform/activity/activity_view_context.hpp"
#include "platform/core/date.hpp"
#include "platform/view/environment.hpp"

namespace brindlex::testing_support {

using Context = platform::ActivityViewContext<RecordingActivityAttributes>;

inline constexpr platform::Date startedAt{700000000};

inline platform::Environment environmentOn(int major, int minor, std::string locale = "en") {
  platform::Environment environment;
  environment.systemVersion = platform::SystemVersion{major, minor, 0};
  environment.locale = platform::Locale{std::move(locale)};
  return environment;
}

inline const platform::Environment iOS17 = environmentOn(17, 0);
inline const platform::Environment iOS16 = environmentOn(16, 4);

// The running-since time is set by default whatever the phase, so a test that wants none must pass
// std::nullopt. The default 754 seconds is 12 * 60 + 34, which a clock that stands still shows as
// 12:34.
inline ContentState stateOf(Phase phase, double elapsed = 754, std::optional<platform::Date> runningSince = startedAt,
                            std::optional<std::string> detail = std::nullopt) {
  ContentState state;
  state.phase = phase;
  state.elapsed = elapsed;
  state.runningSince = runningSince;
  state.detail = std::move(detail);
  return state;
}

inline Context contextOf(ContentState state, std::string title = "Morning walk") {
  return Context{RecordingActivityAttributes{std::move(title)}, std::move(state)};
}

/// The Lock Screen presentation, as the host gets it from the widget.
inline platform::View lockScreen(const Context& context, const platform::Environment& environment) {
  return RecordingLiveActivityWidget{}.body().lockScreen(context, environment);
}

/// The Dynamic Island, as the host gets it from the widget.
inline platform::DynamicIsland island(const Context& context, const platform::Environment& environment) {
  return RecordingLiveActivityWidget{}.body().dynamicIsland(context, environment);
}

}  // namespace brindlex::testing_support
