#pragma once

#include <optional>
#include <string_view>

namespace platform {

/// One case of an enumeration paired with its text.
template <class E>
struct EnumText {
  E value;
  std::string_view text;
};

/// The text paired with `value` in `table`; empty when the table doesn't list it.
template <class E, class Table>
[[nodiscard]] constexpr std::string_view textFor(const Table& table, E value) noexcept {
  for (const EnumText<E>& entry : table) {
    if (entry.value == value) return entry.text;
  }
  return {};
}

/// The case paired with exactly `text` in `table`, letter case included.
template <class E, class Table>
[[nodiscard]] constexpr std::optional<E> caseFor(const Table& table, std::string_view text) noexcept {
  for (const EnumText<E>& entry : table) {
    if (entry.text == text) return entry.value;
  }
  return std::nullopt;
}

}  // namespace platform
