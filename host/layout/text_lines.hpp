#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/layout/proposed_size.hpp"
#include "host/text/text_font.hpp"
#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// A text broken into the lines it is drawn on.
struct TextLines {
  std::vector<std::string> lines;
  std::vector<double> widths;  ///< each line's advance
  bool truncated = false;      ///< whether some of the text was left out
  [[nodiscard]] double width() const noexcept;
};

/// Breaks `text` into lines: at line feeds, and where `width` is finite at spaces so that each
/// line fits it (a word wider than a line breaks between characters, one character at least a
/// line). At most `maxLines` lines (0: no limit); the last line kept holds the rest of the text,
/// cut at the end with "…".
[[nodiscard]] TextLines breakLines(std::string_view text, const TextFont& font, const TextMeasurer& measurer,
                                   ProposedLength width, int maxLines);

}  // namespace brindlex::host
