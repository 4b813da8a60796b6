#include "host/text/freetype_measurer.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

std::string describe(FT_Error error) {
  if (const char* text = FT_Error_String(error)) return text;
  return "FreeType error " + std::to_string(error);
}

// Code points that draw nothing and take no room, whatever a font maps them to.
bool isZeroWidth(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
         (c >= 0xE0000 && c <= 0xE0FFF);
}

bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

struct LoadedFace {
  FT_Face face = nullptr;
  std::string file;
  std::string family;
  double ascentEm = 0;
  double descentEm = 0;
  double lineHeightEm = 0;
  double digitAdvanceEm = 0;  // the widest of 0–9

  [[nodiscard]] FT_UInt glyphFor(char32_t c) const { return FT_Get_Char_Index(face, c); }

  [[nodiscard]] double advanceEm(FT_UInt glyph) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<double>(advance) / face->units_per_EM;
  }
};

enum class FaceSlot : std::uint8_t { primary, fallback };

struct Glyph {
  FaceSlot slot = FaceSlot::primary;
  double advanceEm = 0;
};

std::expected<LoadedFace, FontError> openFace(FT_Library library, const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    return std::unexpected(FontError{FontError::Kind::missingFile, path, ""});
  }
  LoadedFace loaded;
  loaded.file = path;
  if (FT_Error error = FT_New_Face(library, path.c_str(), 0, &loaded.face)) {
    return std::unexpected(FontError{FontError::Kind::unreadableFont, path, describe(error)});
  }
  FT_Face face = loaded.face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    FT_Done_Face(face);
    return std::unexpected(FontError{FontError::Kind::unreadableFont, path, "not a scalable font"});
  }
  const double unitsPerEm = face->units_per_EM;
  loaded.family = face->family_name != nullptr ? face->family_name : "";
  loaded.ascentEm = face->ascender / unitsPerEm;
  loaded.descentEm = -face->descender / unitsPerEm;
  loaded.lineHeightEm = face->height / unitsPerEm;
  for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
    loaded.digitAdvanceEm = std::max(loaded.digitAdvanceEm, loaded.advanceEm(loaded.glyphFor(digit)));
  }
  return loaded;
}

}  // namespace

struct FreeTypeMeasurer::Faces {
  FT_Library library = nullptr;
  std::array<std::optional<LoadedFace>, 2> primaries;  // regular, bold
  std::optional<LoadedFace> fallback;
  // Per primary: what each code point met so far resolved to.
  mutable std::array<std::unordered_map<char32_t, Glyph>, 2> glyphs;

  Faces() = default;
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;
  ~Faces() {
    for (auto& primary : primaries) {
      if (primary) FT_Done_Face(primary->face);
    }
    if (fallback) FT_Done_Face(fallback->face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  [[nodiscard]] static std::size_t primaryIndex(const TextFont& font) {
    return font.weight >= FontWeight::semibold ? 1 : 0;
  }

  [[nodiscard]] const LoadedFace& primary(const TextFont& font) const { return *primaries[primaryIndex(font)]; }

  [[nodiscard]] const LoadedFace& face(const TextFont& font, FaceSlot slot) const {
    return slot == FaceSlot::fallback ? *fallback : primary(font);
  }

  [[nodiscard]] Glyph resolve(char32_t c, const TextFont& font) const {
    if (isZeroWidth(c)) return {FaceSlot::primary, 0};
    const LoadedFace& main = primary(font);
    if (font.monospacedDigits && isAsciiDigit(c)) return {FaceSlot::primary, main.digitAdvanceEm};

    auto& cache = glyphs[primaryIndex(font)];
    if (auto found = cache.find(c); found != cache.end()) return found->second;

    Glyph glyph;
    if (FT_UInt index = main.glyphFor(c); index != 0) {
      glyph = {FaceSlot::primary, main.advanceEm(index)};
    } else if (FT_UInt fallbackIndex = fallback ? fallback->glyphFor(c) : 0; fallbackIndex != 0) {
      glyph = {FaceSlot::fallback, fallback->advanceEm(fallbackIndex)};
    } else {
      glyph = {FaceSlot::primary, main.advanceEm(0)};  // the primary's missing-glyph box
    }
    cache.emplace(c, glyph);
    return glyph;
  }
};

std::expected<FreeTypeMeasurer, FontError> FreeTypeMeasurer::open(const FontFiles& files) {
  auto faces = std::make_unique<Faces>();
  if (FT_Error error = FT_Init_FreeType(&faces->library)) {
    faces->library = nullptr;
    return std::unexpected(FontError{FontError::Kind::libraryFailure, "", describe(error)});
  }
  const std::array<const std::string*, 2> primaryPaths{&files.regular, &files.bold};
  for (std::size_t i = 0; i < primaryPaths.size(); ++i) {
    auto face = openFace(faces->library, *primaryPaths[i]);
    if (!face) return std::unexpected(std::move(face.error()));
    faces->primaries[i] = std::move(*face);
  }
  if (!files.fallback.empty()) {
    auto face = openFace(faces->library, files.fallback);
    if (!face) return std::unexpected(std::move(face.error()));
    faces->fallback = std::move(*face);
  }
  return FreeTypeMeasurer(std::move(faces));
}

FreeTypeMeasurer::FreeTypeMeasurer(std::unique_ptr<Faces> faces) noexcept : faces_(std::move(faces)) {}
FreeTypeMeasurer::FreeTypeMeasurer(FreeTypeMeasurer&&) noexcept = default;
FreeTypeMeasurer& FreeTypeMeasurer::operator=(FreeTypeMeasurer&&) noexcept = default;
FreeTypeMeasurer::~FreeTypeMeasurer() = default;

TextMetrics FreeTypeMeasurer::measure(std::string_view text, const TextFont& font) const {
  double advanceEm = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const platform::DecodedCodePoint decoded = platform::decodeUtf8(text, offset);
    advanceEm += faces_->resolve(decoded.value, font).advanceEm;
    offset += decoded.length;
  }
  const LoadedFace& main = faces_->primary(font);
  const double size = font.pointSize;
  return {
      .width = advanceEm * size,
      .ascent = main.ascentEm * size,
      .descent = main.descentEm * size,
      .lineHeight = main.lineHeightEm * size,
  };
}

std::vector<FontRun> FreeTypeMeasurer::fontRuns(std::string_view text, const TextFont& font) const {
  std::vector<FontRun> runs;
  std::optional<FaceSlot> current;
  double runEm = 0;
  auto close = [&](std::size_t end) {
    if (!current) return;
    const LoadedFace& face = faces_->face(font, *current);
    runs.push_back({runs.empty() ? 0 : runs.back().end, end, face.family, face.file, runEm * font.pointSize});
  };
  for (std::size_t offset = 0; offset < text.size();) {
    const platform::DecodedCodePoint decoded = platform::decodeUtf8(text, offset);
    const Glyph glyph = faces_->resolve(decoded.value, font);
    // Zero-width marks stay with the run they follow rather than splitting it.
    const bool joinsCurrent = current && (glyph.slot == *current || glyph.advanceEm == 0);
    if (!joinsCurrent) {
      close(offset);
      current = glyph.slot;
      runEm = 0;
    }
    runEm += glyph.advanceEm;
    offset += decoded.length;
  }
  close(text.size());
  return runs;
}

std::string FreeTypeMeasurer::fontFamily(const TextFont& font) const {
  std::string family = faces_->primary(font).family;
  if (faces_->fallback && faces_->fallback->family != family) {
    family += ", ";
    family += faces_->fallback->family;
  }
  return family;
}

}  // namespace brindlex::host
