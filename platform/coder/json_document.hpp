#pragma once

#include <cstddef>
#include <expected>
#include <memory>
#include <string_view>

#include "platform/coder/decoding_error.hpp"
#include "platform/coder/json_value.hpp"

namespace platform {

/// A parsed JSON text: strict RFC 8259, UTF-8 validated, one value with optional whitespace around.
/// Reuse one document across texts to reuse its buffers. Duplicate member names are kept, in
/// document order; keyed decoding refuses a duplicated known key.
class JsonDocument {
 public:
  /// Texts longer than this are refused rather than parsed.
  static constexpr std::size_t defaultMaxSize = 16u << 20;
  /// Containers nested deeper than this are refused.
  static constexpr std::size_t maxDepth = 512;

  explicit JsonDocument(std::size_t maxSize = defaultMaxSize);
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  /// Parses `text`, replacing what the document held (values of the earlier text become invalid).
  /// A text that isn't JSON fails with dataCorrupted at the top level, with the byte offset where
  /// reading stopped when it is known; so does a number no double can hold.
  [[nodiscard]] std::expected<JsonValue, DecodingError> parse(std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
