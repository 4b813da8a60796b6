#pragma once

#include <concepts>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/coder/coding_key.hpp"

namespace platform {

/// An enumeration coded, compared and hashed by a text per case (its raw value), found through an
/// ADL function `rawValueTable(E)` returning a constant array of `EnumText<E>` listing every case.
template <class E>
concept RawTextValue = std::is_enum_v<E> && requires(E value) {
  { *std::begin(rawValueTable(value)) } -> std::convertible_to<const EnumText<E>&>;
};

/// The case's raw value.
template <RawTextValue E>
[[nodiscard]] constexpr std::string_view rawValue(E value) noexcept {
  return textFor(rawValueTable(value), value);
}

/// The case whose raw value is exactly `text`, letter case included.
template <RawTextValue E>
[[nodiscard]] constexpr std::optional<E> fromRawValue(std::string_view text) noexcept {
  return caseFor<E>(rawValueTable(E{}), text);
}

}  // namespace platform
