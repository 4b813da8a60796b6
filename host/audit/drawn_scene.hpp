#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/geometry/geometry.hpp"

namespace brindlex::host {

/// A colour with its opacity, each channel 0…255 and the opacity 0…1.
struct SceneColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double opacity = 1;
};

/// One thing a surface's SVG draws or exposes, at absolute coordinates (the document's), as the
/// host's renderer wrote it.
struct SceneElement {
  enum class Kind {
    shape,   ///< a filled rectangle or circle, in painting order: what lies behind later ones
    text,    ///< one drawn line of text
    symbol,  ///< a system symbol's glyph
    target,  ///< a focusable control: its hit area
    image,   ///< an element with role="img" that draws no symbol (a text read whole)
  };
  Kind kind = Kind::shape;
  Rect box;                    ///< the shape, glyph square, hit area; a text's line from its x and width
  std::optional<Rect> clip{};  ///< the clip of its groups, intersected; none: the document's edges alone
  bool circle = false;         ///< a shape: the circle inscribed in `box`
  SceneColor fill{};           ///< a shape's or a text's fill, its groups' opacity applied
  std::string role{};          ///< "button", "link", "img", "timer", …
  std::string name{};          ///< its accessible name: aria-label, or for a link named by content, that
  bool hidden = false;         ///< aria-hidden, itself or a group around it
  std::size_t order = 0;       ///< painting order
  // Texts.
  std::string text{};  ///< as drawn
  double fontSize = 0;
  int fontWeight = 400;
  bool monospacedDigits = false;
  double baseline = 0;  ///< absolute
  bool rightToLeft = false;
  bool cut = false;  ///< drawn cut short (data-cut)
  // Symbols and targets.
  std::string symbol{};          ///< data-symbol
  std::optional<Rect> button{};  ///< the hit area of the button around it, if any
};

/// A surface as drawn: its size and what it holds.
struct DrawnScene {
  std::string surface;  ///< data-surface: "lockScreen", "islandCompact", …
  Size size;
  std::vector<SceneElement> elements;
};

/// Reads an SVG document the host's renderer wrote (its own dialect: double-quoted attributes,
/// translate and uniform scale transforms, clip paths of one rectangle). Anything else in it is
/// passed over; what the renderer never writes is not understood.
[[nodiscard]] DrawnScene readDrawnScene(std::string_view svg);

}  // namespace brindlex::host
