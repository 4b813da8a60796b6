#pragma once

#include <expected>
#include <memory>
#include <span>

#include "host/text/font_files.hpp"
#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// Measures with real font files: FreeType opens them and HarfBuzz shapes over the same faces
/// (kerning, ligatures, joining, marks), so a line's width is its shaped advance as a browser
/// drawing the same fonts finds it. Each line is split by bidi level, script and font: every
/// user-perceived character takes the first font of the chain (the primary for its weight, its
/// script's own font, the fallback, the emoji font; the emoji font first where the character
/// asks to be an emoji) that has all its glyphs. A script's font is opened when first needed.
/// Shaped lines are cached by text and font, bounded. Not for use from two threads at once.
class FreeTypeMeasurer final : public TextMeasurer {
 public:
  /// Opens the primary, fallback and emoji files of `files` and checks that every script font is
  /// there; the first that is missing or unreadable is the error.
  [[nodiscard]] static std::expected<FreeTypeMeasurer, FontError> open(const FontFiles& files = FontFiles::debian());

  FreeTypeMeasurer(FreeTypeMeasurer&&) noexcept;
  FreeTypeMeasurer& operator=(FreeTypeMeasurer&&) noexcept;
  FreeTypeMeasurer(const FreeTypeMeasurer&) = delete;
  FreeTypeMeasurer& operator=(const FreeTypeMeasurer&) = delete;
  ~FreeTypeMeasurer() override;

  [[nodiscard]] TextMetrics measure(std::string_view text, const TextFont& font) const override;
  [[nodiscard]] std::vector<FontRun> fontRuns(std::string_view text, const TextFont& font) const override;
  /// Read in the shaped-text cache: valid until the next text is shaped.
  [[nodiscard]] std::span<const FontRun> keptFontRuns(std::string_view text, const TextFont& font) const override;
  /// One look-up in the shaped-text cache; the runs valid until the next text is shaped.
  [[nodiscard]] ShapedLine shapedLine(std::string_view text, const TextFont& font) const override;
  /// The primary family, then the fallback's and the emoji font's:
  /// "DejaVu Sans, Droid Sans Fallback, Noto Color Emoji".
  [[nodiscard]] std::string_view fontFamily(const TextFont& font) const override;
  /// Each character no font of the chain has glyphs for becomes U+FFFD, which the primary draws.
  [[nodiscard]] std::optional<std::string> replacedForDisplay(std::string_view text,
                                                              const TextFont& font) const override;

 private:
  struct Faces;
  // `text` shaped in `font`, from the cache or shaped now and kept: valid until the next is shaped.
  [[nodiscard]] const ShapedText& shaped(std::string_view text, const TextFont& font) const;
  explicit FreeTypeMeasurer(std::unique_ptr<Faces> faces) noexcept;
  std::unique_ptr<Faces> faces_;
};

}  // namespace brindlex::host
