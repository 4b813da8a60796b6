#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/svg/fill_rule.hpp"

namespace brindlex::host {

/// One of the host's own simple symbol drawings, in a box `aspect` wide and 1 high (y down).
struct SymbolGlyph {
  std::string name;    ///< the symbol name asked for
  bool known = false;  ///< false: `layers` draw the placeholder (a dashed box with a "?")
  double aspect = 1;   ///< box width over box height
  FillRule fillRule = FillRule::nonZero;
  /// Path data per layer, in the order a variable-colour effect colours them in.
  /// Most symbols have one layer; "waveform" has one per bar, left to right. Only numbers and
  /// path commands, so the SVG writer puts them in as they stand.
  std::vector<std::string> layers;

  /// All layers as one path.
  [[nodiscard]] std::string path() const;
  [[nodiscard]] std::size_t layerCount() const noexcept { return layers.size(); }
};

/// The symbol names the host draws; any other name draws the placeholder.
inline constexpr std::array<std::string_view, 8> knownSymbolNames{
    "waveform",
    "pause.circle.fill",
    "arrow.triangle.2.circlepath",
    "checkmark.circle.fill",
    "pause.fill",
    "record.fill",
    "stop.fill",
    "mic.fill",
};

/// The drawing for `name`, or the placeholder (with `known` false) for a name not listed above.
[[nodiscard]] SymbolGlyph symbolGlyph(std::string_view name);

/// A symbol's size in points when drawn like a glyph of `pointSize`.
struct SymbolSize {
  double width = 0;   ///< aspect × point size
  double height = 0;  ///< the point size
};

/// Symbols scale with the font, as text does: the box is one point size high.
[[nodiscard]] SymbolSize symbolSize(const SymbolGlyph& glyph, double pointSize) noexcept;

}  // namespace brindlex::host
