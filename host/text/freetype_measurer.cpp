#include "host/text/freetype_measurer.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/text/emoji_presentation.hpp"
#include "host/text/font_face.hpp"
#include "host/text/font_folders.hpp"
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

// Printable characters of ASCII and Latin-1 (U+0020–U+007E, U+00A0–U+00FF), well-formed: each is
// a user-perceived character of its own, none asks to be an emoji, and no font but the primary is
// needed where it has them all.
bool isPrintableLatin1(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) continue;
    if ((byte != 0xC2 && byte != 0xC3) || i + 1 == text.size()) return false;
    const auto next = static_cast<unsigned char>(text[++i]);
    if (next < (byte == 0xC2 ? 0xA0 : 0x80) || next > 0xBF) return false;
  }
  return true;
}

constexpr std::size_t regularFace = 0;
constexpr std::size_t boldFace = 1;

}  // namespace

// A script's own font, opened the first time a character of that script needs it.
struct ScriptFont {
  std::string regular;
  std::string bold;
  int faceIndex = 0;
  std::array<std::optional<std::size_t>, 2> opened{};  // per weight, its index among the faces
  std::array<bool, 2> unusable{};                      // opening it failed: it is skipped
};

struct FreeTypeMeasurer::Faces {
  FT_Library library = nullptr;
  // Regular, bold, then the fallback and the emoji font when given, then script fonts as they are
  // opened; a deque, so that a font opened mid-line leaves those in use where they are.
  std::deque<FontFace> faces;
  std::optional<std::size_t> fallback;
  std::optional<std::size_t> emoji;
  std::unordered_map<int, ScriptFont> scriptFonts;  // by ICU's UScriptCode
  std::array<bool, 2> primaryCoversLatin1{};        // per primary: every printable Latin-1 character
  std::array<std::string, 2> familyLists;           // per primary: the CSS family list, made once at opening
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

  // The font of `script` for the font's weight, opened now if this is its first use; none when
  // the script has none or it can't be opened.
  std::optional<std::size_t> scriptFace(int script, const TextFont& font) {
    const auto found = scriptFonts.find(script);
    if (found == scriptFonts.end()) return std::nullopt;
    ScriptFont& wanted = found->second;
    const std::size_t weight = primaryIndex(font);
    if (wanted.opened[weight] || wanted.unusable[weight]) return wanted.opened[weight];
    const std::string& path = weight == boldFace && !wanted.bold.empty() ? wanted.bold : wanted.regular;
    auto face = FontFace::open(library, path, wanted.faceIndex);
    if (!face) {
      wanted.unusable[weight] = true;
      return std::nullopt;
    }
    wanted.opened[weight] = faces.size();
    faces.push_back(std::move(*face));
    return wanted.opened[weight];
  }

  [[nodiscard]] static bool isShared(char32_t c) noexcept {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    return U_SUCCESS(status) && (script == USCRIPT_COMMON || script == USCRIPT_INHERITED);
  }

  // The scripts whose fonts may draw `c`: its own, or for a character shared by a few (a danda,
  // a digit of one script) theirs.
  template <typename Visit>
  static void forEachScriptOf(char32_t c, Visit&& visit) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    if (U_FAILURE(status)) return;
    if (script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
      visit(static_cast<int>(script));
      return;
    }
    std::array<UScriptCode, 64> shared{};  // a danda is shared by some twenty
    const int count =
        uscript_getScriptExtensions(static_cast<UChar32>(c), shared.data(), static_cast<int>(shared.size()), &status);
    if (U_FAILURE(status)) return;
    for (int i = 0; i < count; ++i) {
      if (shared[i] != USCRIPT_COMMON && shared[i] != USCRIPT_INHERITED) visit(static_cast<int>(shared[i]));
    }
  }

  [[nodiscard]] bool coversAll(std::size_t face, std::span<const char32_t> visible) const {
    return std::ranges::all_of(visible, [&](char32_t c) { return faces[face].covers(c); });
  }

  // The first font of the chain with glyphs for every visible code point of `cluster`; none when
  // nothing in it is visible, or (with `covered` false) when no font has them all. The chain: the
  // primary for its weight, the script's own font, the fallback, the emoji font; the emoji font
  // first where the character asks to be an emoji. A character several scripts share (a danda)
  // takes `previous`, the font of the character before it, when that has it.
  [[nodiscard]] std::optional<std::size_t> choose(std::string_view cluster, const TextFont& font,
                                                  bool* covered = nullptr,
                                                  std::optional<std::size_t> previous = std::nullopt) {
    // A pathological stack of marks is judged by its first code points.
    std::array<char32_t, 16> found{};
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < cluster.size() && count < found.size();) {
      const platform::DecodedCodePoint decoded = platform::decodeUtf8(cluster, offset);
      offset += decoded.length;
      if (!isControl(decoded.value) && !isDefaultIgnorable(decoded.value)) found[count++] = decoded.value;
    }
    if (covered != nullptr) *covered = true;
    if (count == 0) return std::nullopt;
    const std::span<const char32_t> visible(found.data(), count);
    const std::size_t main = primaryIndex(font);
    const bool emojiFirst = asksForEmoji(cluster);
    if (emojiFirst && emoji && coversAll(*emoji, visible)) return emoji;
    if (coversAll(main, visible)) return main;
    std::optional<std::size_t> own;
    if (previous && *previous != main && previous != emoji && previous != fallback && isShared(visible.front()) &&
        coversAll(*previous, visible)) {
      own = previous;
    }
    forEachScriptOf(visible.front(), [&](int script) {
      if (own) return;
      if (const std::optional<std::size_t> face = scriptFace(script, font); face && coversAll(*face, visible)) {
        own = face;
      }
    });
    if (own) return own;
    if (fallback && coversAll(*fallback, visible)) return fallback;
    if (!emojiFirst && emoji && coversAll(*emoji, visible)) return emoji;
    if (covered != nullptr) *covered = false;
    return main;  // its missing-glyph box
  }

  // Shapes one item: its advance, and its font's and its glyphs' reach above and below the
  // baseline widened into `shaped`.
  [[nodiscard]] double shapeItem(std::string_view text, const TextItem& item, const TextFont& font,
                                 ShapedText& shaped) const {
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
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, nullptr);
    const double scale = font.pointSize / face.unitsPerEm();
    double top = face.ascentEm() * face.unitsPerEm();
    double bottom = -face.descentEm() * face.unitsPerEm();
    double overhang = 0;
    double width = 0;
    for (unsigned int i = 0; i < count; ++i) {
      const double advance = positions[i].x_advance * scale;
      width += face.wholePixelAdvances() ? std::round(advance) : advance;
      hb_glyph_extents_t ink{};
      if (hb_font_get_glyph_extents(face.shaper(), glyphs[i].codepoint, &ink) != 0) {
        const hb_glyph_position_t& at = positions[i];
        top = std::max(top, static_cast<double>(at.y_offset + ink.y_bearing));
        bottom = std::min(bottom, static_cast<double>(at.y_offset + ink.y_bearing + ink.height));
        // Past its own cell on either side: a mark set before its letter, a swash, an overhang.
        const double left = at.x_offset + ink.x_bearing;
        const double right = left + ink.width - std::max(0, at.x_advance);
        overhang = std::max({overhang, -left, right});
      }
    }
    shaped.inkAscent = std::max(shaped.inkAscent, top * scale);
    shaped.inkDescent = std::max(shaped.inkDescent, -bottom * scale);
    shaped.inkOverhang = std::max(shaped.inkOverhang, overhang * scale);
    return width;
  }

  [[nodiscard]] ShapedText shape(std::string_view text, const TextFont& font,
                                 const std::vector<std::size_t>& clusters) {
    ShapedText shaped;
    const std::size_t main = primaryIndex(font);
    std::optional<std::size_t> previous;
    const auto items = itemize(text, clusters, [&](std::string_view cluster) {
      const std::optional<std::size_t> chosen = choose(cluster, font, nullptr, previous);
      if (chosen) previous = chosen;
      return chosen;
    });
    for (const TextItem& item : items) {
      const double width = shapeItem(text, item, font, shaped);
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
  // The script fonts open when first needed, which keeps start-up quick and memory low; a file
  // missing now is an error all the same, rather than a character drawn as U+FFFD later.
  std::vector<std::string_view> scriptFiles;
  scriptFiles.reserve(2 * files.scriptFonts.size());
  for (const ScriptFontFile& file : files.scriptFonts) {
    scriptFiles.emplace_back(file.regular);
    scriptFiles.emplace_back(file.bold);
  }
  const std::vector<bool> present = regularFiles(scriptFiles);
  for (std::size_t i = 0; i < files.scriptFonts.size(); ++i) {
    const ScriptFontFile& file = files.scriptFonts[i];
    UErrorCode status = U_ZERO_ERROR;
    const int script = u_getPropertyValueEnum(UCHAR_SCRIPT, file.script.c_str());
    if (script == UCHAR_INVALID_CODE || U_FAILURE(status)) {
      return std::unexpected(FontError{FontError::Kind::unreadableFont, file.regular, "no script " + file.script});
    }
    if (!present[2 * i]) return std::unexpected(FontError{FontError::Kind::missingFile, file.regular, ""});
    const bool hasBold = !file.bold.empty() && present[2 * i + 1];
    if (!file.bold.empty() && !hasBold && !file.boldIfPresent) {
      return std::unexpected(FontError{FontError::Kind::missingFile, file.bold, ""});
    }
    faces->scriptFonts.insert_or_assign(
        script, ScriptFont{file.regular, hasBold ? file.bold : std::string(), file.faceIndex, {}, {}});
  }
  for (const std::size_t primary : {regularFace, boldFace}) {
    bool all = true;
    for (char32_t c = 0x20; c < 0x100 && all; ++c) {
      if (c >= 0x7F && c < 0xA0) continue;
      all = faces->faces[primary].covers(c) || isDefaultIgnorable(c);
    }
    faces->primaryCoversLatin1[primary] = all;
  }
  // The fallback and emoji fonts are fixed at opening, so each primary's list is too.
  for (const std::size_t primary : {regularFace, boldFace}) {
    std::string& family = faces->familyLists[primary];
    family = faces->faces[primary].family();
    for (const std::optional<std::size_t>& face : {faces->fallback, faces->emoji}) {
      if (!face) continue;
      const std::string& name = faces->faces[*face].family();
      if (name.empty() || family.find(name) != std::string::npos) continue;
      family += ", ";
      family += name;
    }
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
  metrics.inkAscent = metrics.ascent;
  metrics.inkDescent = metrics.descent;
  if (text.empty()) return metrics;
  const ShapedText& line = shaped(text, font);
  metrics.width = line.width;
  metrics.inkAscent = std::max(metrics.inkAscent, line.inkAscent);
  metrics.inkDescent = std::max(metrics.inkDescent, line.inkDescent);
  metrics.inkOverhang = line.inkOverhang;
  return metrics;
}

const ShapedText& FreeTypeMeasurer::shaped(std::string_view text, const TextFont& font) const {
  if (const ShapedText* found = faces_->cache.find(text, font)) return *found;
  return faces_->cache.insert(text, font, faces_->shape(text, font, characterBoundaries(text)));
}

std::vector<FontRun> FreeTypeMeasurer::fontRuns(std::string_view text, const TextFont& font) const {
  const std::span<const FontRun> runs = keptFontRuns(text, font);
  return {runs.begin(), runs.end()};
}

std::span<const FontRun> FreeTypeMeasurer::keptFontRuns(std::string_view text, const TextFont& font) const {
  if (text.empty()) return {};
  return shaped(text, font).runs;
}

TextMeasurer::ShapedLine FreeTypeMeasurer::shapedLine(std::string_view text, const TextFont& font) const {
  if (text.empty()) return {};
  const ShapedText& line = shaped(text, font);
  return {line.width, line.runs};
}

std::string_view FreeTypeMeasurer::fontFamily(const TextFont& font) const {
  return faces_->familyLists[Faces::primaryIndex(font)];
}

std::optional<std::string> FreeTypeMeasurer::replacedForDisplay(std::string_view text, const TextFont& font) const {
  // Most texts are such: found without splitting them into characters and choosing fonts.
  if (faces_->primaryCoversLatin1[Faces::primaryIndex(font)] && isPrintableLatin1(text)) return std::nullopt;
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
