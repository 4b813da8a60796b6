#pragma once

namespace brindlex::host {

/// How overlapping subpaths fill: `evenOdd` cuts holes where a shape lies inside another.
enum class FillRule { nonZero, evenOdd };

}  // namespace brindlex::host
