#pragma once

#include <expected>
#include <string_view>

#include "platform/coder/coding_path.hpp"
#include "platform/coder/decoder.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_value.hpp"

namespace platform {

/// Decodes values from JSON. One decoder reuses its parsing buffers from text to text.
class JsonDecoder {
 public:
  /// Parses a whole text and decodes a `T` from it.
  template <Decodable T>
  [[nodiscard]] std::expected<T, DecodingError> decode(std::string_view json) {
    auto root = document_.parse(json);
    if (!root) return std::unexpected(std::move(root.error()));
    return decode<T>(*root);
  }

  /// Decodes a `T` from a value of an already parsed document that sits at `base` (errors name
  /// their path from the document's top: "aps.content-state.phase").
  template <Decodable T>
  [[nodiscard]] static std::expected<T, DecodingError> decode(JsonValue value, const CodingPath& base = {}) {
    return Decoder(value, &base, nullptr).template decode<T>();
  }

 private:
  JsonDocument document_;
};

}  // namespace platform
