#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/coder/enum_text.hpp"

namespace platform {

/// A key enumeration of a keyed container: every case has a text, found through an ADL function
/// `codingKeyTable(K)` returning a constant array of `EnumText<K>` that lists every case once.
/// Keys have no integer form.
template <class K>
concept CodingKey = std::is_enum_v<K> && requires(K key) {
  { *std::begin(codingKeyTable(key)) } -> std::convertible_to<const EnumText<K>&>;
  std::size(codingKeyTable(key));
};

/// How many keys the enumeration has.
template <CodingKey K>
inline constexpr std::size_t codingKeyCount = std::size(codingKeyTable(K{}));

/// Where the key stands in its table, from 0.
template <CodingKey K>
[[nodiscard]] constexpr std::size_t codingKeyIndex(K key) noexcept {
  std::size_t index = 0;
  for (const EnumText<K>& entry : codingKeyTable(key)) {
    if (entry.value == key) return index;
    ++index;
  }
  return index;
}

/// The key's text ("runningSince").
template <CodingKey K>
[[nodiscard]] constexpr std::string_view stringValue(K key) noexcept {
  return textFor(codingKeyTable(key), key);
}

/// The key whose text is exactly `text`, letter case included.
template <CodingKey K>
[[nodiscard]] constexpr std::optional<K> codingKeyNamed(std::string_view text) noexcept {
  return caseFor<K>(codingKeyTable(K{}), text);
}

}  // namespace platform
