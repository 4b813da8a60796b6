#pragma once

#include <expected>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/coder/coding_key.hpp"
#include "platform/coder/decoder.hpp"
#include "platform/coder/encoder.hpp"

namespace platform {

/// One row of a record's coding table: the member and the key it's coded under. An optional
/// member is left out when absent, and a missing or null key gives it absent.
template <class Record, CodingKey K, class Member>
struct CodingField {
  K key;
  Member Record::*member;
};

template <class Record, CodingKey K, class Member>
[[nodiscard]] constexpr CodingField<Record, K, Member> codingField(K key, Member Record::*member) noexcept {
  return {key, member};
}

namespace coding_fields_detail {
template <class T>
struct Optional : std::false_type {};
template <class T>
struct Optional<std::optional<T>> : std::true_type {
  using Value = T;
};

template <class... Fields>
using KeyOf = std::remove_cvref_t<decltype(std::get<0>(std::declval<std::tuple<Fields...>>()).key)>;
}  // namespace coding_fields_detail

/// Writes a record as one keyed object, its fields in table order. The first failing write ends it.
template <class Record, class... Fields>
[[nodiscard]] std::expected<void, EncodingError> encodeFields(Encoder& encoder, const Record& record,
                                                              const std::tuple<Fields...>& fields) {
  auto container = encoder.template container<coding_fields_detail::KeyOf<Fields...>>();
  std::expected<void, EncodingError> result;
  const auto write = [&](const auto& field) {
    const auto& value = record.*(field.member);
    if constexpr (coding_fields_detail::Optional<std::remove_cvref_t<decltype(value)>>::value) {
      result = container.encodeIfPresent(field.key, value);
    } else {
      result = container.encode(field.key, value);
    }
    return result.has_value();
  };
  std::apply([&](const auto&... field) { static_cast<void>((write(field) && ...)); }, fields);
  return result;
}

/// Reads a record from one keyed object, its fields in table order. The first failure ends it.
template <class Record, class... Fields>
[[nodiscard]] std::expected<Record, DecodingError> decodeFields(const Decoder& decoder,
                                                                const std::tuple<Fields...>& fields) {
  auto container = decoder.template container<coding_fields_detail::KeyOf<Fields...>>();
  if (!container) return std::unexpected(std::move(container.error()));
  Record record{};
  std::optional<DecodingError> failure;
  const auto read = [&](const auto& field) {
    auto& target = record.*(field.member);
    using Member = std::remove_cvref_t<decltype(target)>;
    if constexpr (coding_fields_detail::Optional<Member>::value) {
      auto value =
          container->template decodeIfPresent<typename coding_fields_detail::Optional<Member>::Value>(field.key);
      if (!value) {
        failure.emplace(std::move(value.error()));
        return false;
      }
      target = std::move(*value);
    } else {
      auto value = container->template decode<Member>(field.key);
      if (!value) {
        failure.emplace(std::move(value.error()));
        return false;
      }
      target = std::move(*value);
    }
    return true;
  };
  std::apply([&](const auto&... field) { static_cast<void>((read(field) && ...)); }, fields);
  if (failure) return std::unexpected(std::move(*failure));
  return record;
}

}  // namespace platform
