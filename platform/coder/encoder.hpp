#pragma once

#include <concepts>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/coder/coding_key.hpp"
#include "platform/coder/coding_path.hpp"
#include "platform/coder/encoding_error.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/coder/raw_text_value.hpp"
#include "platform/core/date.hpp"

namespace platform {

class Encoder;
template <CodingKey K>
class KeyedEncodingContainer;

/// A type that writes itself into an encoder: `std::expected<void, EncodingError> encode(Encoder&) const`.
template <class T>
concept SelfEncodable = requires(const T& value, Encoder& encoder) {
  { value.encode(encoder) } -> std::same_as<std::expected<void, EncodingError>>;
};

/// What an encoder can write: text, doubles, booleans, dates (as their double), raw-text
/// enumerations, and types that encode themselves.
template <class T>
concept Encodable = std::same_as<T, std::string> || std::same_as<T, std::string_view> || std::same_as<T, double> ||
    std::same_as<T, bool> || std::same_as<T, Date> || RawTextValue<T> || SelfEncodable<T>;

/// Writes one value: either a single value or one keyed object. It knows where the value sits,
/// for its errors. An encoder and its containers are used within the encode call that received it.
class Encoder {
 public:
  Encoder(JsonWriter& writer, const CodingPath* base, const CodingPathLink* link) noexcept
      : writer_(&writer), base_(base), link_(link) {}

  [[nodiscard]] CodingPath codingPath() const { return makeCodingPath(base_, link_); }

  /// The value as an object keyed by `K`. Asking again gives the same object.
  template <CodingKey K>
  [[nodiscard]] KeyedEncodingContainer<K> container() {
    static_assert(codingKeyCount<K> <= 64, "written keys are tracked in 64 bits");
    beginObject();
    return KeyedEncodingContainer<K>(*this);
  }

  /// Writes the value as a single value.
  template <Encodable T>
  [[nodiscard]] std::expected<void, EncodingError> encode(const T& value);
  [[nodiscard]] std::expected<void, EncodingError> encodeNil();

  /// Ends the value; fails if it wrote nothing or was misused. The encoder's owner calls this.
  [[nodiscard]] std::expected<void, EncodingError> finish();

  /// invalidValue at this value.
  [[nodiscard]] EncodingError invalid(std::string message) const;

 private:
  template <CodingKey K>
  friend class KeyedEncodingContainer;

  enum class State : std::uint8_t { empty, object, single, finished };

  void beginObject();
  [[nodiscard]] std::expected<void, EncodingError> beginSingle();
  [[nodiscard]] std::expected<void, EncodingError> encodeText(std::string_view text);
  [[nodiscard]] std::expected<void, EncodingError> encodeNumber(double value, std::string_view what);
  [[nodiscard]] std::expected<void, EncodingError> encodeBoolean(bool value);
  /// Claims the key for one write; fails if it was written already or the object can't take it.
  [[nodiscard]] std::expected<void, EncodingError> beginMember(std::size_t index, std::string_view key);

  JsonWriter* writer_;
  const CodingPath* base_;
  const CodingPathLink* link_;
  State state_ = State::empty;
  bool misused_ = false;
  std::uint64_t writtenKeys_ = 0;
};

/// The members of one object, written in the order they're given.
template <CodingKey K>
class KeyedEncodingContainer {
 public:
  /// Writes `value` under `key`. A key is written at most once.
  template <Encodable T>
  [[nodiscard]] std::expected<void, EncodingError> encode(K key, const T& value) {
    if (auto begun = encoder_->beginMember(codingKeyIndex(key), stringValue(key)); !begun) return begun;
    const CodingPathLink link{encoder_->link_, stringValue(key)};
    Encoder member(*encoder_->writer_, encoder_->base_, &link);
    if (auto written = member.encode(value); !written) return written;
    return member.finish();
  }

  /// Writes `value` under `key` when present; when absent, leaves the key out.
  template <Encodable T>
  [[nodiscard]] std::expected<void, EncodingError> encodeIfPresent(K key, const std::optional<T>& value) {
    if (!value) return {};
    return encode(key, *value);
  }

  /// Writes null under `key`.
  [[nodiscard]] std::expected<void, EncodingError> encodeNil(K key) {
    if (auto begun = encoder_->beginMember(codingKeyIndex(key), stringValue(key)); !begun) return begun;
    encoder_->writer_->null();
    return {};
  }

  [[nodiscard]] CodingPath codingPath() const { return encoder_->codingPath(); }

 private:
  friend class Encoder;
  explicit KeyedEncodingContainer(Encoder& encoder) noexcept : encoder_(&encoder) {}

  Encoder* encoder_;
};

template <Encodable T>
std::expected<void, EncodingError> Encoder::encode(const T& value) {
  if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
    return encodeText(value);
  } else if constexpr (std::same_as<T, double>) {
    return encodeNumber(value, "number");
  } else if constexpr (std::same_as<T, bool>) {
    return encodeBoolean(value);
  } else if constexpr (std::same_as<T, Date>) {
    // A date is coded as its seconds since the reference date.
    return encodeNumber(value.secondsSinceReferenceDate, "date");
  } else if constexpr (RawTextValue<T>) {
    return encodeText(rawValue(value));
  } else {
    return value.encode(*this);
  }
}

}  // namespace platform
