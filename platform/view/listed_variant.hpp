#pragma once

#include <type_traits>
#include <variant>

namespace platform::detail {

template <class Done, class... Rest>
struct Distinct {
  using type = Done;
};
template <class... Done, class T, class... Rest>
struct Distinct<std::variant<Done...>, T, Rest...>
    : Distinct<std::conditional_t<(std::is_same_v<T, Done> || ...), std::variant<Done...>, std::variant<Done..., T>>,
               Rest...> {};

/// The variant of `Types`, each once, in the order of its first place: what an X-list of kinds
/// and their types expands to. The leading `Unused` takes the list's first comma
/// (`DistinctVariant<void , A , B>`).
template <class Unused, class... Types>
using DistinctVariant = typename Distinct<std::variant<>, Types...>::type;

/// What a `Self` holding a `Variant` is made from: one of the variant's alternatives, or what
/// makes one in place; never a `Self`, which is copied or moved instead.
template <class T, class Self, class Variant>
concept MakesAlternativeOf = !std::is_same_v<std::remove_cvref_t<T>, Self> && std::is_constructible_v<Variant, T>;

}  // namespace platform::detail
