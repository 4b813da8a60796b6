#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/coder/coding_key.hpp"
#include "platform/coder/coding_path.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/coder/json_value.hpp"
#include "platform/coder/raw_text_value.hpp"
#include "platform/core/date.hpp"

namespace platform {

class Decoder;
template <CodingKey K>
class KeyedDecodingContainer;

/// A type that reads itself from a decoder: `static std::expected<T, DecodingError> decode(const Decoder&)`.
template <class T>
concept SelfDecodable = requires(const Decoder& decoder) {
  { T::decode(decoder) } -> std::same_as<std::expected<T, DecodingError>>;
};

/// What a decoder can read: text, doubles, booleans, dates (as their double), raw-text
/// enumerations, a JSON value as it stands, and types that decode themselves.
template <class T>
concept Decodable = std::same_as<T, std::string> || std::same_as<T, double> || std::same_as<T, bool> ||
    std::same_as<T, Date> || std::same_as<T, JsonValue> || RawTextValue<T> || SelfDecodable<T>;

/// Reads one value of a parsed document; it knows where the value sits, for its errors.
/// A decoder and the containers it gives are used within the decode call that received it.
class Decoder {
 public:
  Decoder(JsonValue value, const CodingPath* base, const CodingPathLink* link) noexcept
      : value_(value), base_(base), link_(link) {}

  [[nodiscard]] JsonValue value() const noexcept { return value_; }
  [[nodiscard]] CodingPath codingPath() const { return makeCodingPath(base_, link_); }

  /// The value as an object keyed by `K`. Fails if it isn't an object or holds a known key twice.
  template <CodingKey K>
  [[nodiscard]] std::expected<KeyedDecodingContainer<K>, DecodingError> container() const;

  /// Whether the value is null.
  [[nodiscard]] bool decodeNil() const noexcept { return value_.isNull(); }

  /// The value as a `T`.
  template <Decodable T>
  [[nodiscard]] std::expected<T, DecodingError> decode() const;

  /// valueNotFound when the value is null, typeMismatch otherwise: "expected text, found a number".
  [[nodiscard]] DecodingError mismatch(std::string_view expected) const;
  /// dataCorrupted at this value.
  [[nodiscard]] DecodingError corrupted(std::string message) const;

 private:
  template <CodingKey K>
  friend class KeyedDecodingContainer;

  [[nodiscard]] std::expected<std::string, DecodingError> decodeText() const;
  [[nodiscard]] std::expected<double, DecodingError> decodeNumber() const;
  [[nodiscard]] std::expected<bool, DecodingError> decodeBoolean() const;
  [[nodiscard]] DecodingError invalidRawValue(std::string_view text) const;
  [[nodiscard]] DecodingError duplicateKey(std::string_view key) const;
  [[nodiscard]] DecodingError missingKey(std::string_view key) const;

  JsonValue value_;
  const CodingPath* base_;
  const CodingPathLink* link_;
};

/// The members of one object, read by key. Unknown keys are ignored.
template <CodingKey K>
class KeyedDecodingContainer {
 public:
  /// Whether the object holds the key (its value may be null).
  [[nodiscard]] bool contains(K key) const noexcept { return slot(key).has_value(); }

  /// Whether the key's value is null; keyNotFound when the key is missing.
  [[nodiscard]] std::expected<bool, DecodingError> decodeNil(K key) const {
    if (!contains(key)) return std::unexpected(owner().missingKey(stringValue(key)));
    return slot(key)->isNull();
  }

  /// The key's value as a `T`: keyNotFound when missing, valueNotFound when null.
  template <Decodable T>
  [[nodiscard]] std::expected<T, DecodingError> decode(K key) const {
    if (!contains(key)) return std::unexpected(owner().missingKey(stringValue(key)));
    const CodingPathLink link{link_, stringValue(key)};
    return Decoder(*slot(key), base_, &link).template decode<T>();
  }

  /// The key's value as a `T`, or absent when the key is missing or its value is null.
  template <Decodable T>
  [[nodiscard]] std::expected<std::optional<T>, DecodingError> decodeIfPresent(K key) const {
    if (!contains(key) || slot(key)->isNull()) return std::optional<T>();
    auto value = decode<T>(key);
    if (!value) return std::unexpected(std::move(value.error()));
    return std::optional<T>(std::move(*value));
  }

  [[nodiscard]] CodingPath codingPath() const { return makeCodingPath(base_, link_); }

 private:
  friend class Decoder;
  KeyedDecodingContainer(JsonValue object, const CodingPath* base, const CodingPathLink* link) noexcept
      : object_(object), base_(base), link_(link) {}

  [[nodiscard]] const std::optional<JsonValue>& slot(K key) const noexcept { return values_[codingKeyIndex(key)]; }
  [[nodiscard]] Decoder owner() const noexcept { return Decoder(object_, base_, link_); }

  JsonValue object_;
  const CodingPath* base_;
  const CodingPathLink* link_;
  std::array<std::optional<JsonValue>, codingKeyCount<K>> values_{};
};

template <CodingKey K>
std::expected<KeyedDecodingContainer<K>, DecodingError> Decoder::container() const {
  if (value_.kind() != JsonValue::Kind::object) return std::unexpected(mismatch("an object"));
  KeyedDecodingContainer<K> result(value_, base_, link_);
  const std::size_t size = value_.size();
  for (std::size_t i = 0; i < size; ++i) {
    const std::string_view name = value_.keyAt(i);
    const std::optional<K> key = codingKeyNamed<K>(name);
    if (!key) continue;
    std::optional<JsonValue>& slot = result.values_[codingKeyIndex(*key)];
    // Readers that keep the first value and readers that keep the last would disagree.
    if (slot) return std::unexpected(duplicateKey(name));
    slot = value_.at(i);
  }
  return result;
}

template <Decodable T>
std::expected<T, DecodingError> Decoder::decode() const {
  if constexpr (std::same_as<T, std::string>) {
    return decodeText();
  } else if constexpr (std::same_as<T, double>) {
    return decodeNumber();
  } else if constexpr (std::same_as<T, bool>) {
    return decodeBoolean();
  } else if constexpr (std::same_as<T, Date>) {
    // A date is coded as its seconds since the reference date.
    auto seconds = decodeNumber();
    if (!seconds) return std::unexpected(std::move(seconds.error()));
    return Date{*seconds};
  } else if constexpr (std::same_as<T, JsonValue>) {
    return value_;
  } else if constexpr (RawTextValue<T>) {
    const std::optional<std::string_view> text = value_.string();
    if (!text) return std::unexpected(mismatch("text"));
    const std::optional<T> value = fromRawValue<T>(*text);
    if (!value) return std::unexpected(invalidRawValue(*text));
    return *value;
  } else {
    return T::decode(*this);
  }
}

}  // namespace platform
