#pragma once

#include <array>
#include <string_view>

namespace brindlex::host {

/// A symbol the host draws, and its box's width over its height.
struct KnownSymbol {
  std::string_view name;
  double aspect = 1;
};

/// The symbols the host draws; any other name draws the placeholder, a square box. Layout needs
/// only these sizes, the drawings (host/symbols) take their boxes from here.
inline constexpr std::array<KnownSymbol, 8> knownSymbols{{
    {"waveform", 1.2},
    {"pause.circle.fill", 1},
    {"arrow.triangle.2.circlepath", 1.15},
    {"checkmark.circle.fill", 1},
    {"pause.fill", 0.8},
    {"record.fill", 1},
    {"stop.fill", 1},
    {"mic.fill", 0.7},
}};

/// The placeholder's box: a square.
inline constexpr double placeholderAspect = 1;

/// Whether the host has a drawing for `name`.
[[nodiscard]] constexpr bool isKnownSymbol(std::string_view name) noexcept {
  for (const KnownSymbol& symbol : knownSymbols) {
    if (symbol.name == name) return true;
  }
  return false;
}

/// The box of `name`'s symbol, width over height; the placeholder's for a name not listed.
[[nodiscard]] constexpr double symbolAspect(std::string_view name) noexcept {
  for (const KnownSymbol& symbol : knownSymbols) {
    if (symbol.name == name) return symbol.aspect;
  }
  return placeholderAspect;
}

/// A symbol's size in points when drawn like a glyph of `pointSize`.
struct SymbolSize {
  double width = 0;   ///< aspect × point size
  double height = 0;  ///< the point size
};

/// Symbols scale with the font, as text does: the box is one point size high.
[[nodiscard]] constexpr SymbolSize symbolSize(std::string_view name, double pointSize) noexcept {
  return {symbolAspect(name) * pointSize, pointSize};
}

}  // namespace brindlex::host
