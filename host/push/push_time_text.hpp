#pragma once

#include <string>

#include "platform/core/date.hpp"

namespace brindlex::host {

/// A moment for people and logs: its Unix seconds and its UTC time,
/// "1767081600 (2026-12-30 08:00:00 UTC)". Far-off or non-finite moments give the seconds alone.
[[nodiscard]] std::string unixTimeText(platform::Date date);

/// A length of time in the largest fitting units, "4 h", "1 h 30 min", "45 s".
[[nodiscard]] std::string durationText(double seconds);

}  // namespace brindlex::host
