#pragma once

#include <cstddef>
#include <expected>

#include "platform/coder/json_value.hpp"
#include "platform/widget/host/host_request_error.hpp"

namespace platform {

/// Refuses activity data of `codedSize` bytes (attributes and content state together, in compact
/// JSON) when the platform would: past `maxActivityDataSize`. The one message for the refusal.
[[nodiscard]] std::expected<void, HostRequestError> checkActivityDataSize(std::size_t codedSize);

/// The same rule for coded attributes and content state, measured as compact JSON, so that the
/// spacing they arrived with doesn't count.
[[nodiscard]] std::expected<void, HostRequestError> checkActivityDataSize(JsonValue attributes, JsonValue contentState);

}  // namespace platform
