#pragma once

#include <optional>
#include <string>

#include "platform/core/date.hpp"
#include "platform/view/closed_date_range.hpp"

namespace brindlex::host {

/// What a live timer shows at `now`. Counting up it stands at `now` − lower bound, counting
/// down at upper bound − `now`, never below zero, frozen at `pauseTime` when one is given, in
/// whole seconds (up: rounded down; down: rounded up). Shown as M:SS ("0:05", "12:34");
/// once a count reaches an hour with `showsHours`, as H:MM:SS ("1:02:03"); without it the
/// minutes run on ("75:03").
[[nodiscard]] std::string timerText(const platform::ClosedDateRange& interval, std::optional<platform::Date> pauseTime,
                                    bool countsDown, bool showsHours, platform::Date now);

}  // namespace brindlex::host
