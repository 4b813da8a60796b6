#pragma once

#include <cstddef>

#include "platform/coder/json_value.hpp"
#include "platform/coder/json_writer.hpp"

namespace platform {

/// Writes a parsed value back as compact JSON: members in document order, numbers written as
/// integers when they were exact integers and as shortest doubles otherwise.
void writeJsonValue(JsonWriter& json, JsonValue value);

/// The size in bytes of the value's compact JSON form.
[[nodiscard]] std::size_t compactJsonSize(JsonValue value);
/// At least `compactJsonSize(value)`, found without formatting a number: each is counted at
/// `maxNumberTextLength`. Settles a limit that a value is far below for less.
[[nodiscard]] std::size_t compactJsonSizeBound(JsonValue value);

}  // namespace platform
