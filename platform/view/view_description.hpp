#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

// How a modifier or a view's content describes itself, once, for every reader and writer of
// trees: its names and its stored fields in order. The JSON form, the readable dump and the
// reading of children all walk these descriptions; none lists the fields again.
namespace platform {

/// How a field shows in the readable dump.
enum class DumpShown : std::uint8_t {
  /// The value alone: ".font(headline)".
  bare,
  /// The value alone, left out when absent: ".padding(all)".
  bareWhenPresent,
  /// "width: nil".
  labelled,
  /// "maxWidth: 56", left out when absent.
  labelledWhenPresent,
  /// A view, on the lines below, one level deeper.
  below,
};

/// One stored field: its JSON key, how the dump shows it and under which label, and the member.
template <class Owner, class T>
struct Field {
  using Value = T;
  std::string_view key;
  T Owner::*member;
  DumpShown shown;
  std::string_view label;
};

/// A field keyed `key` in JSON, shown in the dump as `shown`, labelled `label` there when that
/// differs from the key.
template <class Owner, class T>
[[nodiscard]] constexpr Field<Owner, T> field(std::string_view key, T Owner::*member, DumpShown shown = DumpShown::bare,
                                              std::string_view label = {}) {
  return Field<Owner, T>{key, member, shown, label.empty() ? key : label};
}

/// Calls `act(field, value)` for each field that `T` describes, in order, `value` being
/// `holder`'s (a const holder's values are const).
template <class T, class Act>
constexpr void forEachField(T& holder, Act&& act) {
  std::apply([&](const auto&... fields) { (act(fields, holder.*(fields.member)), ...); },
             std::remove_const_t<T>::fields());
}

/// How the dump names a modifier or a content: ".padding(all, 16)", "HStack(…)"; some take no
/// parentheses at all (".accessibilityLabel", "Group").
struct DumpName {
  std::string_view text;
  bool parentheses = true;
};

}  // namespace platform
