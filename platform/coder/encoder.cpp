/*
 * Holds an encoder to a single value: one text, number, boolean or null, or one object. The state
 * moves from empty to single or object and then to finished, and each write checks it before
 * touching the writer. finish must come last, as it closes the object and reports an encoder that
 * wrote nothing.
 */
#include "platform/coder/encoder.hpp"

#include <cmath>
#include <utility>

#include "platform/core/text.hpp"

namespace platform {

EncodingError Encoder::invalid(std::string message) const {
  return EncodingError::invalidValue(codingPath(), std::move(message));
}

void Encoder::beginObject() {
  // Asking again for the open object adds no second brace; later members join the same one.
  if (state_ == State::object) return;
  if (state_ != State::empty) {
    // Nothing can be returned from here, so the misuse is remembered, and beginMember and finish
    // report it.
    misused_ = true;
    return;
  }
  state_ = State::object;
  writer_->beginObject();
}

std::expected<void, EncodingError> Encoder::beginSingle() {
  if (state_ != State::empty) return std::unexpected(invalid("more than one value written"));
  state_ = State::single;
  return {};
}

std::expected<void, EncodingError> Encoder::beginMember(std::size_t index, std::string_view key) {
  if (misused_ || state_ != State::object) return std::unexpected(invalid("more than one value written"));
  // Each key has one bit in a 64-bit mask, so index must be below 64; index 3 gives the bit of
  // value 8.
  const std::uint64_t bit = std::uint64_t{1} << index;
  if ((writtenKeys_ & bit) != 0) {
    // Readers that keep the first value and readers that keep the last would disagree.
    const CodingPathLink link{link_, key};
    return std::unexpected(EncodingError::invalidValue(makeCodingPath(base_, &link), "key written twice"));
  }
  writtenKeys_ |= bit;
  // Once the key is out, the caller has to write its value next for the JSON to stay valid.
  writer_->key(key);
  return {};
}

std::expected<void, EncodingError> Encoder::encodeText(std::string_view text) {
  // Checked before beginSingle, so a refused text leaves both the state and the output untouched.
  if (!isValidUtf8(text)) return std::unexpected(invalid("ill-formed utf-8 text"));
  if (auto begun = beginSingle(); !begun) return begun;
  writer_->string(text);
  return {};
}

std::expected<void, EncodingError> Encoder::encodeNumber(double value, std::string_view what) {
  // JSON has no form for NaN or the infinities.
  if (!std::isfinite(value)) {
    std::string message = "non-finite ";
    message += what;
    message += std::isnan(value) ? " nan" : value > 0 ? " inf" : " -inf";
    return std::unexpected(invalid(std::move(message)));
  }
  if (auto begun = beginSingle(); !begun) return begun;
  writer_->number(value);
  return {};
}

std::expected<void, EncodingError> Encoder::encodeBoolean(bool value) {
  if (auto begun = beginSingle(); !begun) return begun;
  writer_->boolean(value);
  return {};
}

std::expected<void, EncodingError> Encoder::encodeNil() {
  if (auto begun = beginSingle(); !begun) return begun;
  writer_->null();
  return {};
}

std::expected<void, EncodingError> Encoder::finish() {
  if (misused_) return std::unexpected(invalid("more than one value written"));
  switch (state_) {
    case State::empty: return std::unexpected(invalid("no value written"));
    // Only an object still needs closing. The state then becomes finished, so a second call
    // doesn't write another brace.
    case State::object: writer_->endObject(); break;
    case State::single:
    case State::finished: break;
  }
  state_ = State::finished;
  return {};
}

}  // namespace platform
