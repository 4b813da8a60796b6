#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/coder/coding_path.hpp"

namespace platform {

/// Why a value could not be written, and where.
struct EncodingError {
  enum class Kind : std::uint8_t {
    /// A value the format can't hold: a non-finite number, ill-formed UTF-8 text, a key written
    /// twice, or a value that wrote nothing.
    invalidValue,
  };

  Kind kind = Kind::invalidValue;
  CodingPath codingPath;
  /// Short, lowercase and specific ("non-finite number nan").
  std::string message;

  /// "elapsed: non-finite number nan".
  [[nodiscard]] std::string description() const;

  [[nodiscard]] static EncodingError invalidValue(CodingPath path, std::string message);
};

/// The kind's name as written in code ("invalidValue").
[[nodiscard]] std::string_view name(EncodingError::Kind kind) noexcept;

}  // namespace platform
