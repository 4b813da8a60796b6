#pragma once

#include "host/push/activity_lifecycle.hpp"
#include "host/push/push_payload.hpp"

namespace brindlex::host {

/// What a start payload asks of the phone's activity system.
[[nodiscard]] ActivityStart activityStartOf(const PushPayload& start);

/// What an update or end payload asks of the running activity.
[[nodiscard]] ActivityChange activityChangeOf(const PushPayload& payload);

}  // namespace brindlex::host
