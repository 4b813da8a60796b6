/*
 * Opens a font with FreeType, lays a HarfBuzz font over the same face, and turns its vertical
 * metrics into fractions of an em, so that callers need only multiply by a point size. The open
 * step builds a local object that owns each handle as soon as it is stored there, so an early
 * error return frees what was opened through the destructor. Moves hand both handles over and
 * leave the source with null ones.
 */
#include "host/text/font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <utility>

#include "host/text/font_folders.hpp"

namespace brindlex::host {
namespace {

std::string describe(FT_Error error) {
  if (const char* text = FT_Error_String(error)) return text;
  return "FreeType error " + std::to_string(error);
}

}  // namespace

std::expected<FontFace, FontError> FontFace::open(FT_LibraryRec_* library, const std::string& path, int faceIndex) {
  if (!isRegularFile(path)) {
    return std::unexpected(FontError{FontError::Kind::missingFile, path, ""});
  }
  FontFace loaded;
  loaded.file_ = path;
  if (FT_Error error = FT_New_Face(library, path.c_str(), faceIndex, &loaded.face_)) {
    // A failed open leaves no face to close, so the destructor must see null here.
    loaded.face_ = nullptr;
    return std::unexpected(FontError{FontError::Kind::unreadableFont, path, describe(error)});
  }
  FT_Face face = loaded.face_;
  // FreeType gives a bitmap-only font no units per em; the font's own header has them.
  loaded.bitmapOnly_ = !FT_IS_SCALABLE(face) && FT_HAS_COLOR(face);
  hb_face_t* shapingFace = hb_ft_face_create_referenced(face);
  const unsigned int unitsPerEm = hb_face_get_upem(shapingFace);
  // A zero here would also be the divisor of the metrics below.
  if ((!FT_IS_SCALABLE(face) && !loaded.bitmapOnly_) || unitsPerEm == 0) {
    hb_face_destroy(shapingFace);
    return std::unexpected(FontError{FontError::Kind::unreadableFont, path, "not a scalable font"});
  }
  loaded.shaper_ = hb_font_create(shapingFace);
  // The font keeps its own reference to the face, so this drops just the local one.
  hb_face_destroy(shapingFace);
  // With the scale equal to the units per em, shaping results come out in font units.
  hb_font_set_scale(loaded.shaper_, static_cast<int>(unitsPerEm), static_cast<int>(unitsPerEm));
  loaded.unitsPerEm_ = unitsPerEm;
  hb_font_extents_t extents{};
  hb_font_get_h_extents(loaded.shaper_, &extents);
  loaded.family_ = face->family_name != nullptr ? face->family_name : "";
  // FreeType's figures for an outline font, as before; the header's for a bitmap one.
  const bool outlines = FT_IS_SCALABLE(face);
  loaded.ascentEm_ = (outlines ? face->ascender : extents.ascender) / loaded.unitsPerEm_;
  // Descenders are negative below the baseline, so the sign is flipped: -200 in a 1000-unit font
  // gives 0.2.
  loaded.descentEm_ = -(outlines ? face->descender : extents.descender) / loaded.unitsPerEm_;
  loaded.lineHeightEm_ =
      (outlines ? face->height : extents.ascender - extents.descender + extents.line_gap) / loaded.unitsPerEm_;
  return loaded;
}

FontFace::FontFace(FontFace&& other) noexcept
    : face_(std::exchange(other.face_, nullptr)),
      shaper_(std::exchange(other.shaper_, nullptr)),
      file_(std::move(other.file_)),
      family_(std::move(other.family_)),
      ascentEm_(other.ascentEm_),
      descentEm_(other.descentEm_),
      lineHeightEm_(other.lineHeightEm_),
      unitsPerEm_(other.unitsPerEm_),
      bitmapOnly_(other.bitmapOnly_) {}

FontFace& FontFace::operator=(FontFace&& other) noexcept {
  if (this != &other) {
    // The handles held so far are closed first, since overwriting them would leak them.
    release();
    face_ = std::exchange(other.face_, nullptr);
    shaper_ = std::exchange(other.shaper_, nullptr);
    file_ = std::move(other.file_);
    family_ = std::move(other.family_);
    ascentEm_ = other.ascentEm_;
    descentEm_ = other.descentEm_;
    lineHeightEm_ = other.lineHeightEm_;
    unitsPerEm_ = other.unitsPerEm_;
    bitmapOnly_ = other.bitmapOnly_;
  }
  return *this;
}

FontFace::~FontFace() { release(); }

void FontFace::release() noexcept {
  // The HarfBuzz face holds a reference on the FreeType face, so the font goes first.
  if (shaper_ != nullptr) hb_font_destroy(shaper_);
  if (face_ != nullptr) FT_Done_Face(face_);
  shaper_ = nullptr;
  face_ = nullptr;
}

// Glyph index 0 is the missing-glyph box, so it counts as not covered.
bool FontFace::covers(char32_t c) const noexcept { return FT_Get_Char_Index(face_, c) != 0; }

}  // namespace brindlex::host
