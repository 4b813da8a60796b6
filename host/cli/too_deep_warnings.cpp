/*
 * Walks the tiles of a gallery page, keeps one entry per surface name for those whose layout
 * stopped too deep, and turns the entries into warning lines.
 */
#include "host/cli/too_deep_warnings.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "host/layout/layout_result.hpp"

namespace brindlex::host {

std::string tooDeepWarnings(const GalleryPage& gallery, std::string_view page) {
  // By surface, in the page's order, each at the shallowest depth any of its drawings stops.
  std::vector<std::pair<std::string_view, std::size_t>> cutShort;
  for (const GallerySection& section : gallery.sections) {
    for (const GalleryRow& row : section.rows) {
      for (const GalleryTile& tile : row.tiles) {
        const std::optional<std::size_t> depth = tile.tooDeepAt;
        if (!depth) continue;
        // A linear search keeps the entries in first-seen order; the names are views into the
        // gallery, which outlives the list.
        const auto seen = std::ranges::find(cutShort, std::string_view(tile.surface),
                                            &std::pair<std::string_view, std::size_t>::first);
        if (seen == cutShort.end()) {
          cutShort.emplace_back(tile.surface, *depth);
        } else {
          // Depths 40 and then 35 for one surface leave a single entry at 35.
          seen->second = std::min(seen->second, *depth);
        }
      }
    }
  }
  std::string lines;
  for (const auto& [surface, depth] : cutShort) {
    lines += "warning: ";
    lines += page;
    lines += ": ";
    lines += surface;
    lines += ": " + describe(LayoutTooDeep{maxLayoutDepth, depth}) + "\n";
  }
  return lines;
}

}  // namespace brindlex::host
