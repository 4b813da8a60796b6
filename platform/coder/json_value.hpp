#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

class JsonDocument;

/// A read-only view of one value of a parsed `JsonDocument`. Cheap to copy; valid while its
/// document lives and hasn't parsed another text.
class JsonValue {
 public:
  enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

  [[nodiscard]] Kind kind() const noexcept { return node_->kind; }
  [[nodiscard]] bool isNull() const noexcept { return node_->kind == Kind::null; }

  // The readers are inline: a request's handler and the decoders read every value through them,
  // and each read is a load or two.

  [[nodiscard]] std::optional<bool> boolean() const noexcept;
  /// Any number, as the nearest double (integers beyond 64 bits included). A number written as
  /// an integer is an integer, and the integer zero has no sign: `-0` reads as 0, while `-0.0`
  /// and `-0e0` read as the double -0.0. So an elapsed time of `-0` decodes as 0 and is encoded
  /// back as `0`; `-0.0` comes back as `-0.0`.
  [[nodiscard]] std::optional<double> number() const noexcept;
  /// A number written as an integer that fits in 64 signed bits, exactly.
  [[nodiscard]] std::optional<std::int64_t> integer() const noexcept;
  /// The text of a string, unescaped and valid UTF-8.
  [[nodiscard]] std::optional<std::string_view> string() const noexcept;

  /// The number of members of an object or elements of an array; 0 for anything else.
  [[nodiscard]] std::size_t size() const noexcept;
  /// The member or element at `index` (below `size()`), in document order.
  [[nodiscard]] JsonValue at(std::size_t index) const noexcept;
  /// The name of the object member at `index` (below `size()`).
  [[nodiscard]] std::string_view keyAt(std::size_t index) const noexcept;
  /// The first member of an object with exactly this name.
  [[nodiscard]] std::optional<JsonValue> find(std::string_view key) const noexcept;

  /// "null", "a boolean", "a number", "text", "an array", "an object": for messages.
  [[nodiscard]] static std::string_view describe(Kind kind) noexcept;

  /// Storage of one value. Children of a container are contiguous in the document's node list.
  struct Node {
    const char* keyData = nullptr;  // the member name, when inside an object
    union {
      double number;
      std::int64_t integer;
      const char* textData;
      std::uint32_t firstChild;
      bool flag;
    };
    std::uint32_t keySize = 0;
    std::uint32_t count = 0;  // text size, or number of children
    Kind kind = Kind::null;
    bool isInteger = false;
    Node() noexcept : number(0) {}
  };

 private:
  friend class JsonDocument;
  JsonValue(const Node* nodes, const Node* node) noexcept : nodes_(nodes), node_(node) {}

  const Node* nodes_;
  const Node* node_;
};

inline std::optional<bool> JsonValue::boolean() const noexcept {
  if (node_->kind != Kind::boolean) return std::nullopt;
  return node_->flag;
}

inline std::optional<double> JsonValue::number() const noexcept {
  if (node_->kind != Kind::number) return std::nullopt;
  return node_->isInteger ? static_cast<double>(node_->integer) : node_->number;
}

inline std::optional<std::int64_t> JsonValue::integer() const noexcept {
  if (node_->kind != Kind::number || !node_->isInteger) return std::nullopt;
  return node_->integer;
}

inline std::optional<std::string_view> JsonValue::string() const noexcept {
  if (node_->kind != Kind::string) return std::nullopt;
  return std::string_view(node_->textData, node_->count);
}

inline std::size_t JsonValue::size() const noexcept {
  return node_->kind == Kind::array || node_->kind == Kind::object ? node_->count : 0;
}

inline JsonValue JsonValue::at(std::size_t index) const noexcept {
  return JsonValue(nodes_, nodes_ + node_->firstChild + index);
}

inline std::string_view JsonValue::keyAt(std::size_t index) const noexcept {
  const Node& child = nodes_[node_->firstChild + index];
  return std::string_view(child.keyData, child.keySize);
}

}  // namespace platform
