/*
 * Cuts a line into stretches that can each be shaped in one go. Every grapheme cluster first gets
 * a bidi level from ICU, a script from its code points and a font from the caller's chooser.
 * Clusters without a script or font of their own then borrow from their neighbours, and adjacent
 * clusters that agree on all three are merged. The work goes by cluster throughout, so no item
 * boundary falls inside one.
 */
#include "host/text/text_items.hpp"

#include <unicode/ubidi.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <memory>

#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

bool isAscii(std::string_view text) noexcept {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

struct CloseBidi {
  void operator()(UBiDi* bidi) const noexcept { ubidi_close(bidi); }
};

// The bidi level of each cluster's first code point. ASCII holds nothing right to left.
std::vector<std::uint8_t> clusterLevels(std::string_view text, std::span<const std::size_t> clusters) {
  // There is one boundary more than there are clusters; itemize turns away lists shorter than two,
  // so this cannot wrap below zero.
  const std::size_t count = clusters.size() - 1;
  std::vector<std::uint8_t> levels(count, 0);
  if (isAscii(text)) return levels;

  std::u16string units;
  units.reserve(text.size());
  std::vector<std::int32_t> unitAt;  // per cluster, the UTF-16 index of its first code point
  unitAt.reserve(count);
  std::size_t next = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    // The index is noted before the code point is appended, so it names the cluster's first unit.
    // With an emoji of four bytes and then a Hebrew letter, clusters {0, 4, 6} give unit indexes 0
    // and 2, as the emoji takes a surrogate pair.
    while (next < count && clusters[next] <= offset) {
      unitAt.push_back(static_cast<std::int32_t>(units.size()));
      ++next;
    }
    const platform::DecodedCodePoint decoded = platform::decodeUtf8(text, offset);
    offset += decoded.length;
    if (decoded.value > 0xFFFF) {
      units.push_back(static_cast<char16_t>(U16_LEAD(decoded.value)));
      units.push_back(static_cast<char16_t>(U16_TRAIL(decoded.value)));
    } else {
      units.push_back(static_cast<char16_t>(decoded.value));
    }
  }
  while (unitAt.size() < count) unitAt.push_back(static_cast<std::int32_t>(units.size()));

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, CloseBidi> bidi(ubidi_openSized(static_cast<std::int32_t>(units.size()), 0, &status));
  // On this and the later ICU failures every level stays 0, so the line is treated as left to
  // right throughout.
  if (U_FAILURE(status)) return levels;
  ubidi_setPara(bidi.get(), units.data(), static_cast<std::int32_t>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_FAILURE(status)) return levels;
  const UBiDiLevel* unitLevels = ubidi_getLevels(bidi.get(), &status);
  if (U_FAILURE(status) || unitLevels == nullptr) return levels;
  for (std::size_t i = 0; i < count; ++i) {
    // A cluster that starts at the end of the units has no level to read and keeps 0.
    if (unitAt[i] < static_cast<std::int32_t>(units.size())) levels[i] = unitLevels[unitAt[i]];
  }
  return levels;
}

// An invalid code counts as neutral too, so such a cluster joins its neighbours instead of
// starting an item of its own.
bool isNeutralScript(UScriptCode script) noexcept {
  return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_INVALID_CODE;
}

// The first script of the cluster that is not Common or Inherited; Common when it has none.
UScriptCode clusterScript(std::string_view cluster) noexcept {
  for (std::size_t offset = 0; offset < cluster.size();) {
    const platform::DecodedCodePoint decoded = platform::decodeUtf8(cluster, offset);
    offset += decoded.length;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(decoded.value), &status);
    if (U_SUCCESS(status) && !isNeutralScript(script)) return script;
  }
  return USCRIPT_COMMON;
}

}  // namespace

std::vector<TextItem> itemize(std::string_view text, std::span<const std::size_t> clusters,
                              const FaceChooser& chooseFace) {
  std::vector<TextItem> items;
  if (text.empty() || clusters.size() < 2) return items;
  const std::size_t count = clusters.size() - 1;
  const std::vector<std::uint8_t> levels = clusterLevels(text, clusters);

  struct Cluster {
    int script;
    std::optional<std::size_t> face;
  };
  std::vector<Cluster> found(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view cluster = text.substr(clusters[i], clusters[i + 1] - clusters[i]);
    found[i] = {clusterScript(cluster), chooseFace(cluster)};
  }
  // Neutral scripts and invisible clusters take what comes before them, or at the start what
  // comes first after.
  int script = USCRIPT_COMMON;
  // These seeds matter only to clusters ahead of the first one with a script or font: in "("
  // before a Hebrew letter, the bracket becomes Hebrew.
  std::optional<std::size_t> face;
  for (const Cluster& cluster : found) {
    if (script == USCRIPT_COMMON && !isNeutralScript(static_cast<UScriptCode>(cluster.script))) {
      script = cluster.script;
    }
    if (!face) face = cluster.face;
  }
  // From here the two variables hold the latest value seen. In "a, " before a Hebrew letter, the
  // comma and space take Latin from the "a", and the script changes only at the letter. Script and
  // font are carried separately, as a cluster may lack just one.
  for (std::size_t i = 0; i < count; ++i) {
    if (isNeutralScript(static_cast<UScriptCode>(found[i].script))) {
      found[i].script = script;
    } else {
      script = found[i].script;
    }
    if (found[i].face) {
      face = found[i].face;
    } else {
      found[i].face = face;
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    // Font 0 is used only when the chooser gave none for any cluster of the line.
    const TextItem item{clusters[i], clusters[i + 1], levels[i], found[i].script, found[i].face.value_or(0)};
    // Clusters are visited in order, each beginning where the last ended, so extending the end is
    // enough to merge and leaves no gap.
    if (!items.empty() && items.back().level == item.level && items.back().script == item.script &&
        items.back().face == item.face) {
      items.back().end = item.end;
    } else {
      items.push_back(item);
    }
  }
  return items;
}

}  // namespace brindlex::host
