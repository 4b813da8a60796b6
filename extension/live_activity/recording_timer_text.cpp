#include "extension/live_activity/recording_timer_text.hpp"

#include <optional>

#include "extension/live_activity/format_elapsed.hpp"
#include "platform/core/date.hpp"
#include "platform/view/closed_date_range.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_builders.hpp"

namespace brindlex {

using platform::ClosedDateRange;
using platform::Date;
using platform::IfElse;
using platform::Text;

namespace {

// The live count's interval, from `runningSince` to the far future, when the state has one.
// A `runningSince` later than `Date::distantFuture`, or NaN, can't form the range: such a
// recording shows the fixed text of `elapsed` instead.
std::optional<ClosedDateRange> liveInterval(const ContentState& state) {
  if (state.phase != Phase::recording || !state.runningSince) return std::nullopt;
  return ClosedDateRange::between(*state.runningSince, Date::distantFuture);
}

}  // namespace

platform::View RecordingTimerText::body(const platform::Environment&) const {
  // The count starts at `runningSince` itself: `elapsed` is neither added nor subtracted.
  const std::optional<ClosedDateRange> interval = liveInterval(state);
  return IfElse(
      interval.has_value(),
      [&] { return Text::timer(*interval, /*pauseTime=*/std::nullopt, /*countsDown=*/false, /*showsHours=*/true); },
      [&] { return Text::verbatim(formatElapsed(state.elapsed)); });
}

}  // namespace brindlex
