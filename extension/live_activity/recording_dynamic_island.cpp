/*
 * Assembles the Dynamic Island's presentations from one activity context and environment. The
 * state goes into small views shared with the Lock Screen (icon, clock, controls), which pick
 * their own content by phase and system version; the functions here add only fonts, padding, a
 * width limit and placement. Nothing is kept here between calls, so a changed state shows only
 * when the whole island is built again, apart from the live clock, which the host advances.
 */
#include "extension/live_activity/recording_dynamic_island.hpp"

#include "extension/live_activity/palette.hpp"
#include "extension/live_activity/recording_controls.hpp"
#include "extension/live_activity/recording_state_icon.hpp"
#include "extension/live_activity/recording_timer_text.hpp"
#include "extension/live_activity/status_text.hpp"
#include "platform/view/custom_view.hpp"
#include "platform/view/stack.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_builders.hpp"
#include "platform/view/view_modifier.hpp"

namespace brindlex {

// Laid out by hand, one modifier a line, so the tree reads as the view it builds.
// clang-format off
using platform::DynamicIsland;
using platform::DynamicIslandExpandedContent;
using platform::DynamicIslandExpandedRegion;
using platform::Edge;
using platform::Environment;
using platform::Font;
using platform::Text;
using platform::View;
using Context = platform::ActivityViewContext<RecordingActivityAttributes>;
using Position = platform::DynamicIslandExpandedRegionPosition;

namespace {

// Each presentation is built from the context alone; none depends on another.

DynamicIslandExpandedContent expanded(const Context& context, const Environment& environment) {
  // The icon and clock set no font of their own, so each region gives one. The bottom row keeps
  // its status text and spacer in every phase, but the controls are absent before iOS 17.0 and
  // while saving or saved, which leaves the status alone on the row.
  return {
      DynamicIslandExpandedRegion(Position::leading, 0,
                                  platform::body(RecordingStateIcon{context.state.phase}, environment)
                                      .font(Font::title3)
                                      .padding(Edge::leading, 4)),
      DynamicIslandExpandedRegion(Position::center, 0,
                                  Text::verbatim(context.attributes.title)
                                      .font(Font::headline)
                                      .lineLimit(1)),
      DynamicIslandExpandedRegion(Position::trailing, 0,
                                  platform::body(RecordingTimerText{context.state}, environment)
                                      .font(Font::headline.monospacedDigit())
                                      .padding(Edge::trailing, 4)),
      DynamicIslandExpandedRegion(Position::bottom, 0,
                                  platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                                                   {
                                                       // Already localized: shown as it is.
                                                       Text::verbatim(statusText(context.state, environment.locale))
                                                           .font(Font::subheadline)
                                                           .foregroundStyle(platform::HierarchicalShapeStyle::secondary)
                                                           .lineLimit(1),
                                                       // Pushes the controls to the trailing edge.
                                                       platform::Spacer(),
                                                       platform::body(RecordingControls{context.state}, environment),
                                                   })
                                      .padding(Edge::horizontal, 4)),
  };
}

// Sets no font, unlike the expanded region, so the symbol's size is left to its surroundings.
View compactLeading(const Context& context, const Environment& environment) {
  return platform::body(RecordingStateIcon{context.state.phase}, environment);
}

// The clock's text changes length: a recording paused at 3599 seconds reads "59:59", at 3600
// "1:00:00". The width limit has to suit the longer form too.
View compactTrailing(const Context& context, const Environment& environment) {
  // Never wider than 56 points; given more room, the timer is centred in at most 56.
  return platform::body(RecordingTimerText{context.state}, environment)
      .font(Font::caption.monospacedDigit())
      .frame({.maxWidth = 56, .alignment = platform::Alignment::center});
}

// With no clock or text here, the symbol and its colour alone tell the phase, and paused and
// interrupted look the same.
View minimal(const Context& context, const Environment& environment) {
  return platform::body(RecordingStateIcon{context.state.phase}, environment);
}

}  // namespace

DynamicIsland recordingDynamicIsland(const Context& context, const Environment& environment) {
  // The last three arguments are all of type `View`, so swapping two of them would still compile
  // and show the wrong content in each place. The address is also written out in
  // `LockScreenRecordingView::body`; change both together to keep taps leading to the same place.
  return DynamicIsland(expanded(context, environment), compactLeading(context, environment),
                       compactTrailing(context, environment), minimal(context, environment))
      .widgetURL("brindlex://home")
      .keylineTint(accentYellow());
}
// clang-format on

}  // namespace brindlex
