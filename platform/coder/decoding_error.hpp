#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/coder/coding_path.hpp"

namespace platform {

/// Why a coded value could not be read, and where.
struct DecodingError {
  enum class Kind : std::uint8_t {
    /// The value has another type than the one asked for.
    typeMismatch,
    /// Null where a value is required.
    valueNotFound,
    /// A required key is missing.
    keyNotFound,
    /// The input is not a valid document, or a value in it is unusable.
    dataCorrupted,
  };

  Kind kind = Kind::dataCorrupted;
  /// The value at fault; for a missing key, the path ends with that key.
  CodingPath codingPath;
  /// Short, lowercase and specific ("expected text, found a number").
  std::string message;
  /// For a document that isn't valid JSON: the byte where reading stopped, when known.
  std::optional<std::size_t> byteOffset;

  /// "phase: expected text, found a number".
  [[nodiscard]] std::string description() const;

  [[nodiscard]] static DecodingError typeMismatch(CodingPath path, std::string message);
  [[nodiscard]] static DecodingError valueNotFound(CodingPath path, std::string message);
  [[nodiscard]] static DecodingError keyNotFound(CodingPath path);
  [[nodiscard]] static DecodingError dataCorrupted(CodingPath path, std::string message);
};

/// The kind's name as written in code ("keyNotFound").
[[nodiscard]] std::string_view name(DecodingError::Kind kind) noexcept;

}  // namespace platform
