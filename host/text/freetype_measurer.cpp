#include "host/text/freetype_measurer.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <unicode/uscript.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "host/text/emoji_presentation.hpp"
#include "host/text/font_face.hpp"
#include "host/text/shaped_text_cache.hpp"
#include "host/text/text_items.hpp"
#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

std::string describe(FT_Error error) {
  if (const char* text = FT_Error_String(error)) return text;
  return "FreeType error " + std::to_string(error);
}

// Control characters draw nothing; a tab draws as a space, as SVG text shows it.
bool isControl(char32_t c) noexcept { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

bool isPrintableAscii(std::string_view text) noexcept {
  for (const char c : text) {
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

constexpr std::size_t regularFace = 0;
constexpr std::size_t boldFace = 1;

}  // namespace

struct FreeTypeMeasurer::Faces {
  FT_Library library = nullptr;
  std::vector<FontFace> faces;  // regular, bold, then the fallback and the emoji font when given
  std::optional<std::size_t> fallback;
  std::optional<std::size_t> emoji;
  std::array<bool, 2> primaryCoversAscii{};  // per primary: every printable ASCII character
  mutable ShapedTextCache cache;
  hb_buffer_t* buffer = nullptr;

  Faces() = default;
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;
  ~Faces() {
    if (buffer != nullptr) hb_buffer_destroy(buffer);
    faces.clear();
    if (library != nullptr) FT_Done_FreeType(library);
  }

  [[nodiscard]] static std::size_t primaryIndex(const TextFont& font) noexcept {
    return font.weight >= FontWeight::semibold ? boldFace : regularFace;
  }

  [[nodiscard]] const FontFace& primary(const TextFont& font) const { return faces[primaryIndex(font)]; }

  // The chain for one character, in the order it is tried.
  [[nodiscard]] std::array<std::optional<std::size_t>, 3> chain(const TextFont& font, bool emojiFirst) const {
    const std::optional<std::size_t> main = primaryIndex(font);
    if (emojiFirst) return {emoji, main, fallback};
    return {main, fallback, emoji};
  }

  // The first font of the chain with glyphs for every visible code point of `cluster`; none when
  // nothing in it is visible, or (with `covered` false) when no font has them all.
  [[nodiscard]] std::optional<std::size_t> choose(std::string_view cluster, const TextFont& font,
                                                  bool* covered = nullptr) const {
    // A pathological stack of marks is judged by its first code points.
    std::array<char32_t, 16> visible{};
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < cluster.size() && count < visible.size();) {
      const platform::DecodedCodePoint decoded = platform::decodeUtf8(cluster, offset);
      offset += decoded.length;
      if (!isControl(decoded.value) && !isDefaultIgnorable(decoded.value)) visible[count++] = decoded.value;
    }
    if (covered != nullptr) *covered = true;
    if (count == 0) return std::nullopt;
    for (const std::optional<std::size_t>& face : chain(font, asksForEmoji(cluster))) {
      if (!face) continue;
      bool all = true;
      for (std::size_t i = 0; i < count && all; ++i) all = faces[*face].covers(visible[i]);
      if (all) return face;
    }
    if (covered != nullptr) *covered = false;
    return primaryIndex(font);  // its missing-glyph box
  }

  [[nodiscard]] double shapedWidth(std::string_view text, const TextItem& item, const TextFont& font) const {
    const FontFace& face = faces[item.face];
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(item.begin),
                       static_cast<int>(item.end - item.begin));
    hb_buffer_set_direction(buffer, item.rightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer,
                         hb_script_from_string(uscript_getShortName(static_cast<UScriptCode>(item.script)), -1));
    hb_buffer_guess_segment_properties(buffer);
    const hb_feature_t tabular{HB_TAG('t', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(face.shaper(), buffer, font.monospacedDigits ? &tabular : nullptr, font.monospacedDigits ? 1 : 0);

    unsigned int count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const double scale = font.pointSize / face.unitsPerEm();
    double width = 0;
    for (unsigned int i = 0; i < count; ++i) {
      const double advance = positions[i].x_advance * scale;
      width += face.wholePixelAdvances() ? std::round(advance) : advance;
    }
    return width;
  }

  [[nodiscard]] ShapedText shape(std::string_view text, const TextFont& font,
                                 const std::vector<std::size_t>& clusters) const {
    ShapedText shaped;
    const std::size_t main = primaryIndex(font);
    const auto items = itemize(text, clusters, [&](std::string_view cluster) { return choose(cluster, font); });
    for (const TextItem& item : items) {
      const double width = shapedWidth(text, item, font);
      shaped.width += width;
      const FontFace& face = faces[item.face];
      if (!shaped.runs.empty() && shaped.runs.back().file == face.file()) {
        shaped.runs.back().end = item.end;
        shaped.runs.back().width += width;
      } else {
        shaped.runs.push_back({item.begin, item.end, face.family(), face.file(), width, item.face != main});
      }
    }
    return shaped;
  }
};

std::expected<FreeTypeMeasurer, FontError> FreeTypeMeasurer::open(const FontFiles& files) {
  auto faces = std::make_unique<Faces>();
  if (FT_Error error = FT_Init_FreeType(&faces->library)) {
    faces->library = nullptr;
    return std::unexpected(FontError{FontError::Kind::libraryFailure, "", describe(error)});
  }
  for (const std::string* path : {&files.regular, &files.bold, &files.fallback, &files.emoji}) {
    if (path->empty() && faces->faces.size() >= 2) continue;
    auto face = FontFace::open(faces->library, *path);
    if (!face) return std::unexpected(std::move(face.error()));
    if (path == &files.fallback) faces->fallback = faces->faces.size();
    if (path == &files.emoji) faces->emoji = faces->faces.size();
    faces->faces.push_back(std::move(*face));
  }
  for (const std::size_t primary : {regularFace, boldFace}) {
    bool all = true;
    for (char32_t c = 0x20; c < 0x7F && all; ++c) all = faces->faces[primary].covers(c);
    faces->primaryCoversAscii[primary] = all;
  }
  faces->buffer = hb_buffer_create();
  if (!hb_buffer_allocation_successful(faces->buffer)) {
    return std::unexpected(FontError{FontError::Kind::libraryFailure, "", "HarfBuzz could not allocate a buffer"});
  }
  return FreeTypeMeasurer(std::move(faces));
}

FreeTypeMeasurer::FreeTypeMeasurer(std::unique_ptr<Faces> faces) noexcept : faces_(std::move(faces)) {}
FreeTypeMeasurer::FreeTypeMeasurer(FreeTypeMeasurer&&) noexcept = default;
FreeTypeMeasurer& FreeTypeMeasurer::operator=(FreeTypeMeasurer&&) noexcept = default;
FreeTypeMeasurer::~FreeTypeMeasurer() = default;

TextMetrics FreeTypeMeasurer::measure(std::string_view text, const TextFont& font) const {
  const FontFace& main = faces_->primary(font);
  const double size = font.pointSize;
  TextMetrics metrics{
      .width = 0,
      .ascent = main.ascentEm() * size,
      .descent = main.descentEm() * size,
      .lineHeight = main.lineHeightEm() * size,
  };
  if (text.empty()) return metrics;
  if (const ShapedText* found = faces_->cache.find(text, font)) {
    metrics.width = found->width;
  } else {
    metrics.width = faces_->cache.insert(text, font, faces_->shape(text, font, characterBoundaries(text))).width;
  }
  return metrics;
}

std::vector<FontRun> FreeTypeMeasurer::fontRuns(std::string_view text, const TextFont& font) const {
  if (text.empty()) return {};
  if (const ShapedText* found = faces_->cache.find(text, font)) return found->runs;
  return faces_->cache.insert(text, font, faces_->shape(text, font, characterBoundaries(text))).runs;
}

std::string FreeTypeMeasurer::fontFamily(const TextFont& font) const {
  std::string family = faces_->primary(font).family();
  for (const std::optional<std::size_t>& face : {faces_->fallback, faces_->emoji}) {
    if (!face) continue;
    const std::string& name = faces_->faces[*face].family();
    if (name.empty() || family.find(name) != std::string::npos) continue;
    family += ", ";
    family += name;
  }
  return family;
}

std::optional<std::string> FreeTypeMeasurer::replacedForDisplay(std::string_view text, const TextFont& font) const {
  if (faces_->primaryCoversAscii[Faces::primaryIndex(font)] && isPrintableAscii(text)) return std::nullopt;
  std::string shown;
  shown.reserve(text.size());
  const std::vector<std::size_t> clusters = characterBoundaries(text);
  for (std::size_t i = 0; i + 1 < clusters.size(); ++i) {
    const std::string_view cluster = text.substr(clusters[i], clusters[i + 1] - clusters[i]);
    const platform::DecodedCodePoint first = platform::decodeUtf8(cluster, 0);
    if (first.value == U'\n' || first.value == U'\r') {
      shown += cluster;  // line breaks stay, for the lines to be found
    } else if (first.value == 0x2028 || first.value == 0x2029) {
      shown += '\n';
    } else if (first.value == U'\t') {
      shown += ' ';
    } else if (isControl(first.value)) {
      continue;
    } else {
      bool covered = true;
      (void)faces_->choose(cluster, font, &covered);
      if (covered && platform::firstIllFormedUtf8(cluster) == cluster.size()) {
        shown += cluster;
      } else {
        platform::appendUtf8(shown, platform::replacementCharacter);
      }
    }
  }
  if (shown == text) return std::nullopt;
  return shown;
}

}  // namespace brindlex::host
