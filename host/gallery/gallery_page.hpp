#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/gallery/gallery_navigation.hpp"
#include "host/geometry/geometry.hpp"

namespace brindlex::host {

/// What an audit found on a tile: a line to show and the box (in the drawing's coordinates) to
/// outline.
struct GalleryFinding {
  std::string text;
  Rect box;
};

/// One drawn surface in the gallery, with what its label names.
struct GalleryTile {
  std::string surface;  ///< "Lock Screen"
  std::string state;    ///< "recording, live timer"; empty for a widget
  std::string version;  ///< "iOS 17.0"
  /// The drawing: an SVG document from the host's renderer, placed in the page as it is. Its
  /// texts and attributes are already escaped; nothing else reaches the page unescaped.
  std::string svg;
  /// What an audit found on it, badged and outlined on the page; none when not audited.
  std::vector<GalleryFinding> findings{};
  /// Set when a view tree it draws was deeper than layout follows: the depth of the first view
  /// left out (the drawing is marked so too). For the tools that warn of it; the page shows it
  /// only as the audit's finding.
  std::optional<std::size_t> tooDeepAt{};
};

/// Tiles shown side by side, after a short row label.
struct GalleryRow {
  std::string label;  ///< "iOS 16.4"
  std::vector<GalleryTile> tiles;
};

/// A group of rows under a heading, with an optional line of detail (a state's coded form).
struct GallerySection {
  std::string heading;
  std::string detail;
  std::vector<GalleryRow> rows;
};

struct GalleryPage {
  /// The page's heading; the recording's title, shown as text.
  std::string title;
  /// What the surfaces were drawn with: device, text size, locale.
  std::string settings;
  std::vector<GallerySection> sections;
  /// Set when the page is one of several written together: it then shows their selector.
  std::optional<GalleryNavigation> navigation{};
};

/// A page's HTML in the pieces it is written in: its own text, and between them each tile's
/// drawing, borrowed from the page rather than copied (the drawings are nine tenths of a page's
/// bytes, so a file written piece by piece skips copying them once more). Valid while the page is.
class GalleryHtml {
 public:
  /// Every piece in order; together they are the page.
  [[nodiscard]] std::vector<std::string_view> pieces() const;
  /// The page in one string.
  [[nodiscard]] std::string joined() const;

 private:
  friend GalleryHtml galleryHtmlPieces(const GalleryPage& page);
  std::string text_;
  std::vector<std::pair<std::size_t, std::string_view>> drawings_;  ///< each drawing, after the text it follows
};

/// A self-contained HTML page: inline SVG, one inline style sheet and one inline script that
/// keeps the live timers counting, switches the light and dark themes and moves between pages,
/// both allowed by hash in a Content-Security-Policy that allows nothing else. Every text of
/// `page` except the tiles' SVG is escaped.
[[nodiscard]] std::string galleryHtml(const GalleryPage& page);
/// The same page in its pieces (see `GalleryHtml`).
[[nodiscard]] GalleryHtml galleryHtmlPieces(const GalleryPage& page);

}  // namespace brindlex::host
