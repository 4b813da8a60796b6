#include "platform/coder/json_value.hpp"

namespace platform {

std::optional<bool> JsonValue::boolean() const noexcept {
  if (node_->kind != Kind::boolean) return std::nullopt;
  return node_->flag;
}

std::optional<double> JsonValue::number() const noexcept {
  if (node_->kind != Kind::number) return std::nullopt;
  return node_->isInteger ? static_cast<double>(node_->integer) : node_->number;
}

std::optional<std::int64_t> JsonValue::integer() const noexcept {
  if (node_->kind != Kind::number || !node_->isInteger) return std::nullopt;
  return node_->integer;
}

std::optional<std::string_view> JsonValue::string() const noexcept {
  if (node_->kind != Kind::string) return std::nullopt;
  return std::string_view(node_->textData, node_->count);
}

std::size_t JsonValue::size() const noexcept {
  return node_->kind == Kind::array || node_->kind == Kind::object ? node_->count : 0;
}

JsonValue JsonValue::at(std::size_t index) const noexcept {
  return JsonValue(nodes_, nodes_ + node_->firstChild + index);
}

std::string_view JsonValue::keyAt(std::size_t index) const noexcept {
  const Node& child = nodes_[node_->firstChild + index];
  return std::string_view(child.keyData, child.keySize);
}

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
  return "a value";
}

}  // namespace platform
