/*
 * Builds each kind of decoding error and turns one into text. The factories place a fault by its
 * path and leave byteOffset empty; description joins path and message, so an error at the root
 * starts with "(top level): ".
 */
#include "platform/coder/decoding_error.hpp"

#include <utility>

namespace platform {

std::string DecodingError::description() const {
  std::string text = codingPath.toString();
  text += ": ";
  text += message;
  return text;
}

DecodingError DecodingError::typeMismatch(CodingPath path, std::string message) {
  return {Kind::typeMismatch, std::move(path), std::move(message), std::nullopt};
}

DecodingError DecodingError::valueNotFound(CodingPath path, std::string message) {
  return {Kind::valueNotFound, std::move(path), std::move(message), std::nullopt};
}

DecodingError DecodingError::keyNotFound(CodingPath path) {
  // The message doesn't name the key, so the caller's path must already end with it.
  return {Kind::keyNotFound, std::move(path), "key not found", std::nullopt};
}

DecodingError DecodingError::dataCorrupted(CodingPath path, std::string message) {
  return {Kind::dataCorrupted, std::move(path), std::move(message), std::nullopt};
}

std::string_view name(DecodingError::Kind kind) noexcept {
  switch (kind) {
    case DecodingError::Kind::typeMismatch: return "typeMismatch";
    case DecodingError::Kind::valueNotFound: return "valueNotFound";
    case DecodingError::Kind::keyNotFound: return "keyNotFound";
    case DecodingError::Kind::dataCorrupted: return "dataCorrupted";
  }
  // Reached only by a value outside the enumeration, since each case above returns.
  return "dataCorrupted";
}

}  // namespace platform
