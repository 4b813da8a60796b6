#pragma once

#include <string_view>

namespace brindlex::host {

/// The page-side half of a live timer, shared by every page that shows drawings: a script that
/// defines `liveTimer.text(element, now)` (the text a timer element shows at `now`, Unix seconds,
/// from the data-timer-* attributes the renderer writes), `liveTimer.show(element, now)`, which
/// writes it into the element cut to the room it was laid out in (`data-timer-room`) as the host
/// cuts a line, the whole count then its name, `liveTimer.spoken(element, now)` ("Recording,
/// 1 minute": what it counts, from `data-timer-subject`, and for how long in the drawing's
/// language), `liveTimer.twoDigits(n)` and `liveTimer.announcer(region)`, which says a timer in
/// a polite live region when it first shows and then once a minute, never each second.
/// It gives the same text as the host's layout: M:SS, or H:MM:SS from an hour on when the timer
/// shows hours; never negative; frozen at its pause time.
[[nodiscard]] std::string_view liveTimerScript() noexcept;

}  // namespace brindlex::host
