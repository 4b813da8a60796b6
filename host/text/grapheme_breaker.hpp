#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace brindlex::host {

/// Byte offsets where user-perceived characters (grapheme clusters) start, plus the end:
/// "" gives {0}; "ab" gives {0, 1, 2}. Truncation cuts only at these offsets.
[[nodiscard]] std::vector<std::size_t> graphemeBoundaries(std::string_view text);

}  // namespace brindlex::host
