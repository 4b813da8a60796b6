#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/text/icu_break_iterator.hpp"

namespace brindlex::host {

/// Finds where user-perceived characters (grapheme clusters) start. It keeps one ICU character
/// break iterator, opened on first use, so one breaker serves one thread at a time; a copy
/// opens its own.
class GraphemeBreaker {
 public:
  /// Byte offsets where characters start, plus the end: "" gives {0}; "ab" gives {0, 1, 2}.
  /// Truncation cuts only at these offsets.
  [[nodiscard]] std::vector<std::size_t> boundaries(std::string_view text);

 private:
  IcuBreakIterator iterator_{IcuBreakIterator::Kind::character};
};

/// `GraphemeBreaker::boundaries` with a breaker of its own, for a one-off question.
[[nodiscard]] std::vector<std::size_t> graphemeBoundaries(std::string_view text);

}  // namespace brindlex::host
