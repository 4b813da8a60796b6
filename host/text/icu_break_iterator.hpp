#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace brindlex::host {

/// One ICU break iterator, opened on first use, so one serves one thread at a time; a copy
/// opens its own.
class IcuBreakIterator {
 public:
  enum class Kind {
    character,  ///< grapheme clusters: user-perceived characters
    line,       ///< where a line may break, by Unicode's line breaking rules
  };

  explicit IcuBreakIterator(Kind kind) noexcept : kind_(kind) {}
  IcuBreakIterator(const IcuBreakIterator& other) noexcept : kind_(other.kind_) {}
  IcuBreakIterator& operator=(const IcuBreakIterator& other) noexcept {
    if (this != &other) {
      kind_ = other.kind_;
      iterator_.reset();
    }
    return *this;
  }
  IcuBreakIterator(IcuBreakIterator&&) noexcept = default;
  IcuBreakIterator& operator=(IcuBreakIterator&&) noexcept = default;
  ~IcuBreakIterator() = default;

  /// Byte offsets of the boundaries, 0 and the end included; none when ICU is unusable.
  [[nodiscard]] std::optional<std::vector<std::size_t>> boundaries(std::string_view text);

 private:
  struct Close {
    void operator()(UBreakIterator* iterator) const noexcept;
  };
  Kind kind_;
  std::unique_ptr<UBreakIterator, Close> iterator_;
};

/// Offsets of every code point's start, plus the end: where a cut never splits a code point.
[[nodiscard]] std::vector<std::size_t> codePointBoundaries(std::string_view text);

}  // namespace brindlex::host
