/*
 * Reads plain values out of a parsed JSON value and builds the errors for those that don't fit.
 * Each read asks the value for one type and, if it isn't that type, returns a mismatch naming what
 * was expected and what was found. The path is put together only when an error is made, so
 * successful reads don't pay for it.
 */
#include "platform/coder/decoder.hpp"

#include <utility>

namespace platform {
namespace {

// Enough of an offending text to recognise it, cut on a character boundary.
std::string excerpt(std::string_view text) {
  constexpr std::size_t limit = 40;
  if (text.size() <= limit) return std::string(text);
  // text[end] is the first byte left out; while it is a UTF-8 continuation byte, the cut moves
  // back. With a three-byte character at bytes 39 to 41, end goes from 40 to 39 and the whole
  // character is dropped.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "\u2026";
}

}  // namespace

DecodingError Decoder::mismatch(std::string_view expected) const {
  std::string message = "expected ";
  message += expected;
  message += ", found ";
  message += JsonValue::describe(value_.kind());
  if (value_.isNull()) return DecodingError::valueNotFound(codingPath(), std::move(message));
  return DecodingError::typeMismatch(codingPath(), std::move(message));
}

DecodingError Decoder::corrupted(std::string message) const {
  return DecodingError::dataCorrupted(codingPath(), std::move(message));
}

std::expected<std::string, DecodingError> Decoder::decodeText() const {
  const std::optional<std::string_view> text = value_.string();
  if (!text) return std::unexpected(mismatch("text"));
  return std::string(*text);
}

std::expected<double, DecodingError> Decoder::decodeNumber() const {
  const std::optional<double> number = value_.number();
  if (!number) return std::unexpected(mismatch("a number"));
  return *number;
}

std::expected<bool, DecodingError> Decoder::decodeBoolean() const {
  const std::optional<bool> flag = value_.boolean();
  if (!flag) return std::unexpected(mismatch("a boolean"));
  return *flag;
}

DecodingError Decoder::invalidRawValue(std::string_view text) const {
  return corrupted("invalid raw value \"" + excerpt(text) + "\"");
}

DecodingError Decoder::duplicateKey(std::string_view key) const {
  // The extra link makes the path end with the repeated key and not with its object. It may live
  // in this frame because makeCodingPath copies the keys before returning.
  const CodingPathLink link{link_, key};
  return DecodingError::dataCorrupted(makeCodingPath(base_, &link), "duplicate key");
}

DecodingError Decoder::missingKey(std::string_view key) const {
  const CodingPathLink link{link_, key};
  return DecodingError::keyNotFound(makeCodingPath(base_, &link));
}

}  // namespace platform
