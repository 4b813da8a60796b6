#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/text/grapheme_breaker.hpp"
#include "host/text/line_breaker.hpp"
#include "host/text/shaped_text_cache.hpp"
#include "host/text/text_font.hpp"
#include "host/text/text_metrics.hpp"

namespace brindlex::host {

/// The ellipsis that ends cut text, U+2026 as UTF-8.
inline constexpr std::string_view ellipsis = "\u2026";

/// Whether a measured `width` fits `maxWidth`. Advances summed in a different order can differ in
/// the last bits, so a width offered back from an earlier measurement still fits.
[[nodiscard]] constexpr bool fitsWidth(double width, double maxWidth) noexcept { return width <= maxWidth + 1e-6; }

/// `text` without the spaces and tabs at its end, which a cut line drops.
[[nodiscard]] std::string_view withoutTrailingSpaces(std::string_view text) noexcept;

/// The CSS family list `families` with `family` moved to its front: ("B", "A, B, C") gives "B, A, C".
[[nodiscard]] std::string familyListLeadingWith(std::string_view family, std::string_view families);

/// Measures single lines of UTF-8 text. Ill-formed bytes measure as U+FFFD.
/// Measurers cache (character and line segmentation and fitted texts here, shaped text in
/// implementations), so one measurer serves one thread at a time.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  /// The advance width and vertical metrics of `text` on one line. Its ascent, descent and line
  /// height are the font's, whatever the text (an empty one included); only the width and the ink
  /// depend on it.
  [[nodiscard]] virtual TextMetrics measure(std::string_view text, const TextFont& font) const = 0;

  /// The font runs `text` is drawn with, in order, covering every byte; empty text gives none.
  [[nodiscard]] virtual std::vector<FontRun> fontRuns(std::string_view text, const TextFont& font) const = 0;

  /// `fontRuns` read where the measurer keeps them, so that a caller that copies them elsewhere
  /// takes no list from the heap for it: valid until this measurer measures or fits again. By
  /// default the measurer keeps the last ones asked for.
  [[nodiscard]] virtual std::span<const FontRun> keptFontRuns(std::string_view text, const TextFont& font) const;

  /// A line's advance and the runs it is drawn with.
  struct ShapedLine {
    double width = 0;
    std::span<const FontRun> runs;  ///< as `keptFontRuns` gives them
  };
  /// `text`'s advance and runs at once, for a caller that needs both: a measurer that keeps
  /// shaped lines finds them with one look-up. By default, `measure` then `keptFontRuns`.
  [[nodiscard]] virtual ShapedLine shapedLine(std::string_view text, const TextFont& font) const;

  /// A CSS font-family list naming every font this measurer may draw with, primary first; the
  /// measurer's own, valid while it lives.
  [[nodiscard]] virtual std::string_view fontFamily(const TextFont& font) const = 0;

  /// `text` as it is drawn and measured, when that differs from `text`: what no font can draw
  /// is replaced by something that draws (never an empty box), tabs become spaces and other
  /// control characters go; line feeds stay. None (the default): it is drawn as it is.
  [[nodiscard]] virtual std::optional<std::string> replacedForDisplay(std::string_view text,
                                                                      const TextFont& font) const;

  /// `text` as it is drawn and measured (see `replacedForDisplay`).
  [[nodiscard]] std::string displayText(std::string_view text, const TextFont& font) const {
    std::optional<std::string> replaced = replacedForDisplay(text, font);
    return replaced ? std::move(*replaced) : std::string(text);
  }

  /// The text unchanged if it fits `maxWidth`; otherwise its longest prefix, cut at a
  /// user-perceived character and without trailing spaces, followed by "…", that fits. When not
  /// even "…" fits, the result is empty (and truncated, unless the text was empty). The answer is
  /// the measurer's own, read in place (a layout copies its line into its arena, not the heap):
  /// valid until the next `fit` on this measurer.
  [[nodiscard]] const FittedText& fit(std::string_view text, const TextFont& font, double maxWidth) const;

  /// Byte offsets where user-perceived characters start, plus the end: where text may be cut.
  [[nodiscard]] std::vector<std::size_t> characterBoundaries(std::string_view text) const {
    return graphemes_.boundaries(text);
  }

  /// Byte offsets where a line may break by Unicode's rules, 0 and the end included.
  [[nodiscard]] std::vector<std::size_t> lineBreakOpportunities(std::string_view text) const {
    return lines_.opportunities(text);
  }

 protected:
  TextMeasurer() = default;
  TextMeasurer(const TextMeasurer&) = default;
  TextMeasurer(TextMeasurer&&) = default;
  TextMeasurer& operator=(const TextMeasurer&) = default;
  TextMeasurer& operator=(TextMeasurer&&) = default;

 private:
  [[nodiscard]] FittedText fitAnew(std::string_view text, const TextFont& font, double maxWidth) const;

  mutable GraphemeBreaker graphemes_;
  mutable LineBreaker lines_;
  mutable TextCache<FittedText> fits_;
  mutable std::vector<FontRun> keptRuns_;
};

}  // namespace brindlex::host
