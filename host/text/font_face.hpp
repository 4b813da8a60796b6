#pragma once

#include <expected>
#include <string>

#include "host/text/font_files.hpp"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace brindlex::host {

/// One font file opened through FreeType, with a HarfBuzz font over the same face for shaping.
/// Move-only; it closes both when it goes.
class FontFace {
 public:
  /// Opens face `faceIndex` of `path` (0 but in a collection) as a scalable font or a colour
  /// bitmap font (emoji).
  [[nodiscard]] static std::expected<FontFace, FontError> open(FT_LibraryRec_* library, const std::string& path,
                                                               int faceIndex = 0);

  FontFace(FontFace&& other) noexcept;
  FontFace& operator=(FontFace&& other) noexcept;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  /// Whether the font has a glyph of its own for `c`.
  [[nodiscard]] bool covers(char32_t c) const noexcept;

  [[nodiscard]] const std::string& family() const noexcept { return family_; }
  [[nodiscard]] const std::string& file() const noexcept { return file_; }
  [[nodiscard]] double ascentEm() const noexcept { return ascentEm_; }
  [[nodiscard]] double descentEm() const noexcept { return descentEm_; }
  [[nodiscard]] double lineHeightEm() const noexcept { return lineHeightEm_; }
  [[nodiscard]] double unitsPerEm() const noexcept { return unitsPerEm_; }
  /// A bitmap font (colour emoji) has no outlines to place between pixels: viewers advance its
  /// glyphs by whole pixels, and so does measuring.
  [[nodiscard]] bool wholePixelAdvances() const noexcept { return bitmapOnly_; }
  /// The HarfBuzz font, at a scale of one unit per font unit.
  [[nodiscard]] hb_font_t* shaper() const noexcept { return shaper_; }

 private:
  FontFace() = default;
  void release() noexcept;

  FT_FaceRec_* face_ = nullptr;
  hb_font_t* shaper_ = nullptr;
  std::string file_;
  std::string family_;
  double ascentEm_ = 0;
  double descentEm_ = 0;
  double lineHeightEm_ = 0;
  double unitsPerEm_ = 0;
  bool bitmapOnly_ = false;
};

}  // namespace brindlex::host
