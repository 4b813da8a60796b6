#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Splits a byte stream into lines, reading it in bounded chunks. A line longer than the limit
/// is never held whole: its bytes are dropped up to its newline and it is reported as too long,
/// so one huge line costs no more memory than a line at the limit.
class LineReader {
 public:
  /// Fills up to `size` bytes at `buffer`: the number read, 0 at the end of the input, or a
  /// negative number when reading failed (which also ends the input).
  using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

  static constexpr std::size_t defaultMaxLineLength = 64 * 1024;
  static constexpr std::size_t defaultChunkSize = 16 * 1024;

  struct Line {
    /// The line without its newline (and without a carriage return before it); empty when
    /// the line was too long. Valid until the next call of `next`.
    std::string_view text;
    /// The line's length in bytes, newline excluded, also when it was too long.
    std::size_t length = 0;
    bool tooLong = false;
  };

  explicit LineReader(Source source, std::size_t maxLineLength = defaultMaxLineLength,
                      std::size_t chunkSize = defaultChunkSize);

  /// The next line, or none at the end of the input. A last line without a newline counts.
  [[nodiscard]] std::optional<Line> next();

  /// Whether a whole line is already buffered, so that `next` won't wait for the source.
  [[nodiscard]] bool hasBufferedLine() const noexcept;

  [[nodiscard]] std::size_t maxLineLength() const noexcept { return maxLineLength_; }

  /// Whether the input ended because the source failed rather than at its end.
  [[nodiscard]] bool failed() const noexcept { return failed_; }

  /// The bytes of buffer the reader holds now: its chunk and its line so far.
  [[nodiscard]] std::size_t heldBytes() const noexcept { return chunk_.size() + line_.capacity(); }

 private:
  bool fill();

  Source source_;
  std::size_t maxLineLength_;
  std::vector<char> chunk_;
  // Bytes of the chunk not yet consumed: [begin_, end_).
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::string line_;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace platform
