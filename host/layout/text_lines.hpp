#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/layout/line_limit.hpp"
#include "host/layout/proposed_size.hpp"
#include "host/text/text_direction.hpp"
#include "host/text/text_font.hpp"
#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// A text broken into the lines it is drawn on.
struct TextLines {
  std::vector<std::string> lines;  ///< as drawn: the measurer's display text
  std::vector<double> widths;      ///< each line's advance
  /// Each line's paragraph direction; empty when every line runs left to right.
  std::vector<TextDirection> directions;
  bool truncated = false;  ///< whether some of the text was left out
  [[nodiscard]] double width() const noexcept;
  /// The direction line `index` runs in.
  [[nodiscard]] TextDirection direction(std::size_t index) const noexcept {
    return index < directions.size() ? directions[index] : TextDirection::leftToRight;
  }
};

/// Breaks `text` (in the measurer's display form) into lines: at line feeds, and where `width`
/// is finite where Unicode's line breaking rules allow (after spaces and hyphens, between
/// ideographs) so that each line fits it; a word wider than a line breaks between
/// user-perceived characters, one at least a line. At most `limit` lines; the last line kept
/// holds the rest of the text, cut at its logical end with "…" (which a
/// right-to-left paragraph shows on its left). Each line runs in the direction of the first
/// strong character of its paragraph.
[[nodiscard]] TextLines breakLines(std::string_view text, const TextFont& font, const TextMeasurer& measurer,
                                   ProposedLength width, LineLimit limit);

/// The one line a text in display form shows in `width` when it may take one line only: line
/// feeds become spaces, and the text is cut to fit. Valid until the measurer fits again (see
/// `TextMeasurer::fit`).
[[nodiscard]] const FittedText& fitDisplayLine(std::string_view displayText, const TextFont& font,
                                               const TextMeasurer& measurer, double width);

/// The line a text shows when it may take one line only and a width bounds it.
struct OnlyLine {
  const FittedText& fitted;  ///< the measurer's own: valid until it fits again
  TextDirection direction;   ///< its paragraph's
};

/// When a text in display form may take one line only and `width` bounds it, there is nothing to
/// wrap, only to cut: that line, as `breakDisplayLines` gives it. Otherwise, and for an empty
/// text, none.
[[nodiscard]] std::optional<OnlyLine> fitOnlyLine(std::string_view displayText, const TextFont& font,
                                                  const TextMeasurer& measurer, ProposedLength width, LineLimit limit);

/// `breakLines` for a text already in the measurer's display form (`displayText`), which a
/// layout finds once per text rather than at every size it asks for.
[[nodiscard]] TextLines breakDisplayLines(std::string_view displayText, const TextFont& font,
                                          const TextMeasurer& measurer, ProposedLength width, LineLimit limit);

}  // namespace brindlex::host
