#pragma once

#include <cstddef>
#include <string>

#include "platform/coder/json_value.hpp"
#include "platform/coder/json_writer.hpp"

namespace platform {

/// Writes a parsed value back as compact JSON: members in document order, numbers written as
/// integers when they were exact integers and as shortest doubles otherwise.
void writeJsonValue(JsonWriter& json, JsonValue value);

/// The size in bytes of the value's compact JSON form.
[[nodiscard]] std::size_t compactJsonSize(JsonValue value);

/// Appends bytes that tell `value` exactly as it was parsed: values with equal bytes are equal
/// down to each number's bits and form (an integer and the same double differ), each text's
/// bytes and the members' order. For keying what was made from a value, not for reading back.
void appendExactKey(std::string& key, JsonValue value);

}  // namespace platform
