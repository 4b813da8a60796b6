#pragma once

#include <expected>
#include <string_view>

#include "host/simulator/simulator_action.hpp"

namespace brindlex::host {

/// Reads an application/x-www-form-urlencoded body: `name=value` pairs joined by '&', with
/// '+' for a space and %XX escapes, in order and with repeats kept (the action reader refuses
/// them). A malformed escape, an empty name, or a pair without '=' is an error naming the pair
/// by its position.
[[nodiscard]] std::expected<FormFields, ActionError> parseFormBody(std::string_view body);

}  // namespace brindlex::host
