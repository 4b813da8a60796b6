#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace brindlex::host {

/// Finds where user-perceived characters (grapheme clusters) start. It keeps one ICU character
/// break iterator, opened on first use, so one breaker serves one thread at a time; a copy
/// opens its own.
class GraphemeBreaker {
 public:
  GraphemeBreaker() noexcept = default;
  GraphemeBreaker(const GraphemeBreaker&) noexcept {}
  GraphemeBreaker& operator=(const GraphemeBreaker&) noexcept { return *this; }
  GraphemeBreaker(GraphemeBreaker&&) noexcept = default;
  GraphemeBreaker& operator=(GraphemeBreaker&&) noexcept = default;
  ~GraphemeBreaker() = default;

  /// Byte offsets where characters start, plus the end: "" gives {0}; "ab" gives {0, 1, 2}.
  /// Truncation cuts only at these offsets.
  [[nodiscard]] std::vector<std::size_t> boundaries(std::string_view text);

 private:
  struct Close {
    void operator()(UBreakIterator* iterator) const noexcept;
  };
  std::unique_ptr<UBreakIterator, Close> iterator_;
};

/// `GraphemeBreaker::boundaries` with a breaker of its own, for a one-off question.
[[nodiscard]] std::vector<std::size_t> graphemeBoundaries(std::string_view text);

}  // namespace brindlex::host
