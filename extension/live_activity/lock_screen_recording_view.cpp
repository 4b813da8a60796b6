#include "extension/live_activity/lock_screen_recording_view.hpp"

#include "extension/live_activity/palette.hpp"
#include "extension/live_activity/recording_controls.hpp"
#include "extension/live_activity/recording_state_icon.hpp"
#include "extension/live_activity/recording_timer_text.hpp"
#include "extension/live_activity/status_text.hpp"
#include "platform/view/custom_view.hpp"
#include "platform/view/stack.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_builders.hpp"
#include "platform/view/view_json.hpp"

namespace brindlex {

// Laid out by hand, one modifier a line, so the tree reads as the view it builds.
// clang-format off
using platform::Color;
using platform::Edge;
using platform::Font;
using platform::HorizontalAlignment;
using platform::Text;
using platform::VerticalAlignment;

namespace {

// The dot between the status and the clock, the same in every tree: made once.
const platform::View& separator() {
  return platform::madeOnce([] {
      return Text::localized("\u00B7")
          .foregroundStyle(accentCream());
  });
}

}  // namespace

platform::View LockScreenRecordingView::body(const platform::Environment& environment) const {
  return platform::HStack(
             VerticalAlignment::center, 12,
             {
                 platform::body(RecordingStateIcon{state.phase}, environment)
                     .font(Font::title2),
                 platform::VStack(
                     HorizontalAlignment::leading, 2,
                     {
                         Text::verbatim(title)
                             .font(Font::headline)
                             .foregroundStyle(Color::white)
                             .lineLimit(1),
                         platform::HStack(
                             VerticalAlignment::center, 6,
                             {
                                 // Already localized: shown as it is.
                                 Text::verbatim(statusText(state, environment.locale))
                                     .foregroundStyle(accentCream()),
                                 separator(),
                                 // Digits of one width, so the clock doesn't jitter as it runs.
                                 platform::body(RecordingTimerText{state}, environment)
                                     .foregroundStyle(Color::white)
                                     .monospacedDigit(),
                             })
                             .font(Font::subheadline)
                             .lineLimit(1),
                     }),
                 platform::Spacer(8),
                 platform::body(RecordingControls{state}, environment),
             })
      .padding(Edge::all, 16)
      .widgetURL("brindlex://home");
}
// clang-format on

}  // namespace brindlex
