/*
 * Builds encoding errors and renders them as the coding path, a colon and the message.
 */
#include "platform/coder/encoding_error.hpp"

#include <utility>

namespace platform {

std::string EncodingError::description() const {
  std::string text = codingPath.toString();
  text += ": ";
  text += message;
  return text;
}

EncodingError EncodingError::invalidValue(CodingPath path, std::string message) {
  return {Kind::invalidValue, std::move(path), std::move(message)};
}

std::string_view name(EncodingError::Kind kind) noexcept {
  switch (kind) {
    case EncodingError::Kind::invalidValue: return "invalidValue";
  }
  // Reached only by a value outside the enumeration; the switch names every case.
  return "invalidValue";
}

}  // namespace platform
