#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/layout/layout_result.hpp"
#include "host/render/drawn_svg.hpp"
#include "host/render/layout_drawing.hpp"
#include "host/render/render_options.hpp"
#include "host/surface/surface.hpp"
#include "host/svg/svg_writer.hpp"
#include "platform/view/url.hpp"
#include "platform/view/view.hpp"
#include "platform/view/widget_family.hpp"

// What every surface drawing shares: the document, its root attributes, the island's link and
// the Lock Screen's layout. Used by the renderer's own sources only.

namespace brindlex::host {

/// The options a surface is drawn with, and its device's figures.
struct SurfaceContext {
  const RenderOptions& options;
  const LayoutOptions& layout;
  SurfaceGeometry geometry;

  explicit SurfaceContext(const RenderOptions& o) : options(o), layout(o.layout), geometry(surfaceGeometry(o.device)) {}
};

/// A document root's data attributes: the surface's name, the device and what a surface adds.
using SurfaceRootData = DataAttributeList<6>;

/// The root's data attributes: the surface's name and the device.
[[nodiscard]] SurfaceRootData surfaceRootData(const SurfaceContext& context, std::string_view surface);

/// One SVG document, with the layouts that go in it: a page may need their animation styles.
class SurfaceDocument {
 public:
  SurfaceDocument(const SurfaceContext& context, double width, double height, std::span<const DataAttribute> data);

  SvgWriter& svg() { return svg_; }

  /// Draws `result` with its root at `origin`, read as `speech` says.
  void draw(const LayoutResult& result, Point origin, const LayoutSpeech& speech = {});

  /// The document, and the shallowest depth the layouts drawn in it stopped at.
  [[nodiscard]] DrawnSvg finish() &&;

 private:
  const SurfaceContext& context_;
  std::string language_;  ///< the root's, which the writer reads as it starts
  SvgWriter svg_;
  double width_ = 0;
  double height_ = 0;
  std::size_t effectLayers_ = 0;
  std::optional<LayoutTooDeep> tooDeep_;
};

/// Where content goes to sit centred in `room`; taller content keeps its top and is cut off at
/// the bottom.
[[nodiscard]] Point centredIn(Size room, Size content);

/// What the results read as, one after another, for a link that stands for all of them.
[[nodiscard]] std::string spokenContent(const std::vector<const LayoutResult*>& results);

/// How the content of `results[index]` is read when a link drawn beside (made when `url` is
/// there) reads for all of them: hidden under it, and a live timer there says what it counts
/// with the nearest text of the results after it, or else before it.
[[nodiscard]] LayoutSpeech speechUnderLink(const std::optional<platform::URL>& url,
                                           const std::vector<const LayoutResult*>& results, std::size_t index);

/// A tap target over `frame` that opens `url` (nothing without one): a tap anywhere on it opens
/// the address, buttons excepted; the keyboard reaches it first.
void drawSurfaceLink(SvgWriter& svg, const std::optional<platform::URL>& url, const Rect& frame,
                     std::string_view label);

/// Like `drawSurfaceLink`, but the target stays open so that what is drawn next, up to the
/// matching `SvgWriter::endGroup`, is inside it and a tap on it opens the address too. Whether
/// a target was opened (none without an address).
[[nodiscard]] bool beginSurfaceLink(SvgWriter& svg, const std::optional<platform::URL>& url, const Rect& frame,
                                    std::string_view label);

/// The Lock Screen presentation laid out on its surface.
struct LockScreenLayout {
  LayoutResult result;
  Size surface;  ///< 371 (or 408) wide, the content's height within 84..160
  Color tint;    ///< its background tint; black when it sets none
};

[[nodiscard]] LockScreenLayout layOutLockScreen(const platform::View& view, const SurfaceContext& context);

/// Draws the Lock Screen presentation into `frame` (the surface's size): its tint with rounded
/// corners of `cornerRadius`, the content centred and cut off at the frame.
void drawLockScreen(SurfaceDocument& document, const LockScreenLayout& lockScreen, Point origin, double cornerRadius);

/// The minimal presentation laid out on its pill.
struct MinimalLayout {
  LayoutResult result;
  Size surface;  ///< 36.67 to 45 wide, 36.67 high
};

[[nodiscard]] MinimalLayout layOutMinimal(const platform::View& view, const SurfaceContext& context);

/// Draws a minimal presentation's view centred in `frame` (a pill of its size or larger), cut off
/// at `frame` evenly all round; read by the island's link when it has `url`.
void drawMinimalContent(SurfaceDocument& document, const MinimalLayout& minimal, const Rect& frame,
                        const std::optional<platform::URL>& url);

/// A widget laid out at its family's size on the device.
struct WidgetLayout {
  LayoutResult result;
  Size size;
  double cornerRadius = 0;
};

[[nodiscard]] WidgetLayout layOutWidget(const platform::View& view, platform::WidgetFamily family,
                                        const SurfaceContext& context);

/// Draws the widget with its top-left corner at `origin`: its container (or plain) background
/// within its rounded corners, the content centred and cut off there.
void drawWidget(SurfaceDocument& document, const WidgetLayout& widget, Point origin);

/// The corner radius of the Lock Screen presentation (our choice: the platform publishes none).
inline constexpr double lockScreenCornerRadius = 24;

}  // namespace brindlex::host
