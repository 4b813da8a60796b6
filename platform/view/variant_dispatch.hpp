#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform::detail {

/// `act(index, alternative)` for the alternative that `variant` holds, `index` its
/// `std::integral_constant`: through one jump rather than the variant's table of functions, so
/// that each act is inlined where it is used (a tree's writers, its teardown). Returns what
/// `act` returns; a value-initialised one for a variant that holds nothing.
template <class Variant, class Act>
[[gnu::always_inline]] inline auto byIndex(Variant& variant, Act&& act) {
  constexpr std::size_t count = std::variant_size_v<std::remove_cvref_t<Variant>>;
  static_assert(count <= 24, "more alternatives than cases below");
  using Result = decltype(act(std::integral_constant<std::size_t, 0>{}, *std::get_if<0>(&variant)));
  // clang-format off
#define BRINDLEX_INDEX_CASE(I)                                                             \
  case I:                                                                                  \
    if constexpr ((I) < count) {                                                           \
      return act(std::integral_constant<std::size_t, (I)>{}, *std::get_if<(I)>(&variant)); \
    }                                                                                      \
    break;
  switch (variant.index()) {
    BRINDLEX_INDEX_CASE(0) BRINDLEX_INDEX_CASE(1) BRINDLEX_INDEX_CASE(2) BRINDLEX_INDEX_CASE(3)
    BRINDLEX_INDEX_CASE(4) BRINDLEX_INDEX_CASE(5) BRINDLEX_INDEX_CASE(6) BRINDLEX_INDEX_CASE(7)
    BRINDLEX_INDEX_CASE(8) BRINDLEX_INDEX_CASE(9) BRINDLEX_INDEX_CASE(10) BRINDLEX_INDEX_CASE(11)
    BRINDLEX_INDEX_CASE(12) BRINDLEX_INDEX_CASE(13) BRINDLEX_INDEX_CASE(14) BRINDLEX_INDEX_CASE(15)
    BRINDLEX_INDEX_CASE(16) BRINDLEX_INDEX_CASE(17) BRINDLEX_INDEX_CASE(18) BRINDLEX_INDEX_CASE(19)
    BRINDLEX_INDEX_CASE(20) BRINDLEX_INDEX_CASE(21) BRINDLEX_INDEX_CASE(22) BRINDLEX_INDEX_CASE(23)
    default:
      break;
  }
#undef BRINDLEX_INDEX_CASE
  // clang-format on
  return Result();
}

}  // namespace platform::detail
