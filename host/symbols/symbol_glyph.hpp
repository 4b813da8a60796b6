#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/svg/fill_rule.hpp"
#include "host/svg/svg_writer.hpp"
#include "host/symbol_metrics/symbol_metrics.hpp"

namespace brindlex::host {

/// One of the host's own simple symbol drawings, in a box `aspect` wide and 1 high (y down).
struct SymbolGlyph {
  std::string name;    ///< the symbol name asked for
  bool known = false;  ///< false: `layers` draw the placeholder (a dashed box with a "?")
  double aspect = 1;   ///< box width over box height, as `symbolAspect` gives it
  FillRule fillRule = FillRule::nonZero;
  /// Path data per layer, in the order a variable-colour effect colours them in.
  /// Most symbols have one layer; "waveform" has one per bar, left to right. Only numbers and
  /// path commands, so the SVG writer puts them in as they stand.
  std::vector<std::string> layers;
  /// `layers` as the SVG writer writes them, made once with the glyph (`symbolLayersMarkup`).
  std::string layersMarkup{};

  /// All layers as one path.
  [[nodiscard]] std::string path() const;
  [[nodiscard]] std::size_t layerCount() const noexcept { return layers.size(); }
  /// The drawing as the SVG writer takes it; refers to this glyph's layers.
  [[nodiscard]] SymbolPaths drawing() const noexcept { return {name, !known, fillRule, layers, layersMarkup}; }
};

/// The drawing for `name`, or the placeholder (with `known` false) for a name not in `knownSymbols`.
[[nodiscard]] SymbolGlyph symbolGlyph(std::string_view name);

}  // namespace brindlex::host
