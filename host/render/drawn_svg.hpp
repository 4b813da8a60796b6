#pragma once

#include <optional>
#include <string>

#include "host/layout/layout_result.hpp"

namespace brindlex::host {

/// A surface drawn: its SVG document, and whether it left views out.
struct DrawnSvg {
  std::string svg;
  /// Set when a view tree it draws was deeper than layout follows (`LayoutResult::tooDeep`): the
  /// shallowest depth any of them stops at. The document says the same (data-too-deep) for a
  /// reader that has only the SVG; callers drawing it ask here.
  std::optional<LayoutTooDeep> tooDeep{};
};

}  // namespace brindlex::host
