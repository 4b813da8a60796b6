#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// The variable-colour symbol effect: the symbol's layers are coloured in turn. `iterative`
/// colours one layer at a time; `cumulative` keeps the earlier layers coloured.
struct VariableColorSymbolEffect {
  enum class Fill : std::uint8_t { cumulative, iterative };
  Fill fill = Fill::cumulative;
  /// Whether the animation runs back after reaching the last layer.
  bool reversing = false;

  static const VariableColorSymbolEffect iterative;
  static const VariableColorSymbolEffect cumulative;

  friend constexpr bool operator==(VariableColorSymbolEffect, VariableColorSymbolEffect) = default;
};

inline constexpr VariableColorSymbolEffect VariableColorSymbolEffect::iterative{Fill::iterative};
inline constexpr VariableColorSymbolEffect VariableColorSymbolEffect::cumulative{Fill::cumulative};

[[nodiscard]] constexpr std::string_view name(VariableColorSymbolEffect::Fill fill) noexcept {
  return fill == VariableColorSymbolEffect::Fill::iterative ? "iterative" : "cumulative";
}

/// How a symbol effect plays: whether it repeats for as long as it is active.
struct SymbolEffectOptions {
  bool repeats = true;

  static const SymbolEffectOptions repeating;
  static const SymbolEffectOptions nonRepeating;

  friend constexpr bool operator==(SymbolEffectOptions, SymbolEffectOptions) = default;
};

inline constexpr SymbolEffectOptions SymbolEffectOptions::repeating{true};
inline constexpr SymbolEffectOptions SymbolEffectOptions::nonRepeating{false};

}  // namespace platform
