#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/text/icu_break_iterator.hpp"

namespace brindlex::host {

/// Finds where a line may break by Unicode's rules (ICU's line break iterator): after spaces
/// and hyphens, between ideographs, never inside a word. One breaker serves one thread at a time.
class LineBreaker {
 public:
  /// Byte offsets where a new line may start, 0 and the end included: "one two" gives
  /// {0, 4, 7}, the spaces staying at the end of the line before.
  [[nodiscard]] std::vector<std::size_t> opportunities(std::string_view text);

 private:
  IcuBreakIterator iterator_{IcuBreakIterator::Kind::line};
};

}  // namespace brindlex::host
