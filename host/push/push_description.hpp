#pragma once

#include <string>

#include "host/push/push_payload.hpp"

namespace brindlex::host {

/// What a payload that reads well holds and what the phone would do with it, one line per aps
/// member ("aps.timestamp: a number, 1767081600 (…): …") and a last "would: …" line. Data from
/// the payload is quoted as JSON text.
[[nodiscard]] std::string describePushPayload(const PushReading& reading);

/// "BadContentState: keyNotFound at aps.content-state.elapsed: key not found".
[[nodiscard]] std::string describePushFault(const PushFault& fault);

/// What the phone does with the payload, in a few words, for the simulator's log:
/// "update to {…}; stale from …; alert "Title"".
[[nodiscard]] std::string pushEffect(const PushPayload& payload);

}  // namespace brindlex::host
