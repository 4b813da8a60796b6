#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brindlex::host {

/// The size of one line of text, in points.
struct TextMetrics {
  double width = 0;       ///< sum of the advances
  double ascent = 0;      ///< baseline to the top of the line box, positive
  double descent = 0;     ///< baseline to the bottom of the line box, positive
  double lineHeight = 0;  ///< the font's natural baseline-to-baseline distance
  /// How far the line reaches above and below the baseline, positive: the whole ascent and
  /// descent of every font it is drawn with and its ink, marks included. At least `ascent` and
  /// `descent`; what a clip must hold for nothing of the line to be cut.
  double inkAscent = 0;
  double inkDescent = 0;
  /// How far the line's ink may reach past its start and its end (a mark or a letter
  /// standing out of its cell), positive.
  double inkOverhang = 0;

  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

/// A stretch of text drawn with one font file.
struct FontRun {
  std::size_t begin = 0;  ///< byte offset of the first byte in the measured text
  std::size_t end = 0;    ///< byte offset one past the last byte
  // Borrowed from the measurer, which keeps its fonts' names while it lives: copying a line's runs
  // costs no string copies.
  std::string_view family{};  ///< the family name to put in SVG's font-family
  std::string_view file{};    ///< the font file it comes from, empty for a built-in measurer
  double width = 0;           ///< the run's advance in points
  bool fallback = false;      ///< not the family list's first font: a viewer must be told to take this one

  friend bool operator==(const FontRun&, const FontRun&) = default;
};

/// Text cut to fit a width.
struct FittedText {
  std::string text{};      ///< what to draw, ending in "…" when cut
  double width = 0;        ///< its advance in points
  bool truncated = false;  ///< whether anything of the original was left out

  friend bool operator==(const FittedText&, const FittedText&) = default;
};

}  // namespace brindlex::host
