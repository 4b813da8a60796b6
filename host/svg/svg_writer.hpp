#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/geometry/geometry.hpp"
#include "host/svg/accessibility_attributes.hpp"
#include "host/svg/color.hpp"
#include "host/svg/data_attribute.hpp"
#include "host/svg/fill_rule.hpp"
#include "host/text/font_weight.hpp"
#include "host/text/text_direction.hpp"

namespace brindlex::host {

/// How a shape is painted. Like every option of the writer's, it borrows what it names for the
/// call it is given to.
struct ShapeStyle {
  std::optional<Color> fill{};    ///< none: not filled
  std::optional<Color> stroke{};  ///< none: not stroked
  double strokeWidth = 1;         ///< used only with a stroke
  std::span<const DataAttribute> data{};
  AccessibilityAttributes accessibility{};

  [[nodiscard]] static ShapeStyle filled(Color color) { return {color, std::nullopt, 1, {}, {}}; }
};

/// Where a text's x lies along it.
enum class TextAnchor { start, middle, end };

/// How a text run is drawn.
struct SvgTextStyle {
  /// A CSS family list, as a measurer's `fontFamily` gives it; read while the text is written.
  std::string_view fontFamily{};
  double fontSize = 17;  ///< points
  FontWeight weight = FontWeight::regular;
  Color fill{};
  bool monospacedDigits = false;  ///< adds font-variant-numeric: tabular-nums
  TextAnchor anchor = TextAnchor::start;
  /// The paragraph's direction: right to left, x is where the line starts, on its right.
  TextDirection direction = TextDirection::leftToRight;
  /// The line's advance as laid out, written as `data-width` so that a page (or a test) can set
  /// it beside what it draws; none: left out.
  std::optional<double> layoutWidth{};
  std::span<const DataAttribute> data{};  ///< e.g. timer-start, so a page can tick a live timer
  AccessibilityAttributes accessibility{};
};

/// A stretch of a line of text, in logical order.
struct SvgTextSpan {
  std::string_view text;
  std::string_view fontFamily{};  ///< a family list of its own (a fallback font first); empty: the text's
};

/// What a group adds to everything inside it.
struct GroupOptions {
  Point offset{};               ///< translation of the group's content
  double opacity = 1;           ///< 1 leaves the content as it is
  std::string_view clipPath{};  ///< an id from `SvgWriter::clipRect`; empty for none
  std::span<const DataAttribute> data{};
  AccessibilityAttributes accessibility{};
  /// Scales the content about the group's origin, after the offset; 1 leaves it as it is.
  double scale = 1;
  std::string_view filter{};  ///< an id from `SvgWriter::colorMatrixFilter`; empty for none
};

/// A colour matrix as SVG applies it: four rows of five (red, green, blue, alpha, constant),
/// each giving one output channel.
using ColorMatrix = std::array<double, 20>;

/// The inline style attribute values the writer writes (tabular digits): a page showing its
/// documents allows them by hash.
[[nodiscard]] std::string_view rendererInlineStyles() noexcept;

/// A symbol's drawing as the writer takes it: path data per layer in a box one unit high.
struct SymbolPaths {
  std::string_view name;     ///< the symbol name asked for, written as `data-symbol`
  bool placeholder = false;  ///< the host has no drawing for the name: marked `data-placeholder`
  FillRule fillRule = FillRule::nonZero;
  /// Only numbers and path commands, so they go in as they stand.
  std::span<const std::string> layers{};
  /// The layers as the writer writes them (`symbolLayersMarkup`), made once for a glyph drawn
  /// again and again; empty: written from `layers`.
  std::string_view layersMarkup{};
};

/// A symbol's layers as `SvgWriter::symbol` writes them inside its group: each a `<path>` with its
/// data and its `data-layer`.
[[nodiscard]] std::string symbolLayersMarkup(std::span<const std::string> layers);

/// Writes one SVG document, element by element. Every text and attribute value is escaped;
/// numbers keep at most two decimals (unit-box symbol paths keep their own precision).
class SvgWriter {
 public:
  /// Starts a `width` × `height` document. `idPrefix` starts every id it hands out, so that
  /// several documents can sit in one page without their clip paths colliding.
  SvgWriter(double width, double height, std::string_view idPrefix = "c", std::span<const DataAttribute> data = {},
            const AccessibilityAttributes& accessibility = {});

  void rect(const Rect& box, const ShapeStyle& style);
  void roundedRect(const Rect& box, double cornerRadius, const ShapeStyle& style);
  void circle(Point center, double radius, const ShapeStyle& style);
  /// Path data as given, in the current coordinates.
  void path(std::string_view data, FillRule rule, const ShapeStyle& style);

  /// Draws a symbol with its box's top-left corner at `origin`, one `pointSize` high. Each layer
  /// is its own path carrying `data-layer` (0, 1, …) so that a page can colour them in turn.
  void symbol(const SymbolPaths& symbol, Point origin, double pointSize, Color color,
              std::span<const DataAttribute> data = {}, const AccessibilityAttributes& accessibility = {});

  /// One line of text with its baseline at `baseline.y`.
  void text(Point baseline, std::string_view text, const SvgTextStyle& style);
  /// One line of text made of spans; a span with a family list of its own becomes a `<tspan>`.
  void text(Point baseline, std::span<const SvgTextSpan> spans, const SvgTextStyle& style);

  /// Defines a clip region (a rectangle, rounded when `cornerRadius` > 0) and returns its id.
  [[nodiscard]] std::string clipRect(const Rect& box, double cornerRadius = 0);

  /// Defines a filter that maps every colour through `matrix` (in sRGB) and returns its id.
  [[nodiscard]] std::string colorMatrixFilter(const ColorMatrix& matrix);

  void beginGroup(const GroupOptions& options);
  void endGroup();

  /// A `<style>` element holding `css`, which applies to the whole document wherever it stands.
  /// The style sheet is the host's own text, never outside input: one holding '<' or '&' (which
  /// would need XML escaping, and would then no longer match its content-security hash) is left out.
  void style(std::string_view css);

  /// Closes every open group and the document, and hands over the text.
  [[nodiscard]] std::string finish() &&;

 private:
  /// Appends at most `most` bytes, which `write` puts down from the pointer it is given and
  /// returns the end of: one check of the room for a run of pieces, not one a piece.
  template <class Write>
  void write(std::size_t most, Write pieces);

  void openElement(std::string_view name);
  void attribute(std::string_view name, std::string_view value);
  /// For values this writer builds from numbers, fixed names and name characters: nothing in
  /// them needs escaping. Any text from outside goes through `attribute`.
  void plainAttribute(std::string_view name, std::string_view value);
  void attribute(std::string_view name, double value);
  /// `name="url(#id)"`, the id's stray characters made safe.
  void reference(std::string_view name, std::string_view id);
  void colorAttributes(std::string_view paint, std::string_view opacity, const Color& color);
  void dataAttributes(std::span<const DataAttribute> data);
  void accessibilityAttributes(const AccessibilityAttributes& accessibility);
  void shapeStyle(const ShapeStyle& style);

  std::string out_;
  /// Where the document holds the family list its last text named, unescaped: written again
  /// for the next text that names it. Size 0: none.
  std::size_t familyAt_ = 0;
  std::size_t familySize_ = 0;
  std::string idPrefix_;
  int nextId_ = 1;
  int openGroups_ = 0;
};

}  // namespace brindlex::host
