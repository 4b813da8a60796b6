/*
 * Looks up object members by name and words value kinds for messages.
 */
#include "platform/coder/json_value.hpp"

namespace platform {

// Compares names from the first member on, so the cost grows with the object's size.
std::optional<JsonValue> JsonValue::find(std::string_view key) const noexcept {
  if (node_->kind != Kind::object) return std::nullopt;
  for (std::size_t i = 0; i < node_->count; ++i) {
    if (keyAt(i) == key) return at(i);
  }
  return std::nullopt;
}

std::string_view JsonValue::describe(Kind kind) noexcept {
  switch (kind) {
    case Kind::null: return "null";
    case Kind::boolean: return "a boolean";
    case Kind::number: return "a number";
    case Kind::string: return "text";
    case Kind::array: return "an array";
    case Kind::object: return "an object";
  }
  // Reached only by a value outside the enumeration.
  return "a value";
}

}  // namespace platform
