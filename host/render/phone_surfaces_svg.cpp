#include "host/render/phone_surfaces_svg.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/geometry/rounded_number.hpp"
#include "host/layout/layout.hpp"
#include "host/render/layout_drawing.hpp"
#include "host/render/surface_document.hpp"
#include "host/surface/surface_table.hpp"
#include "platform/view/views.hpp"

namespace brindlex::host {

namespace {

const Color black{0, 0, 0, 1};
// The card of a stand-in on the Lock Screen, and the space StandBy gives an activity beside
// its widgets: greys of our own, plain enough not to be taken for any app's.
const Color standInCard{0.23, 0.23, 0.24, 1};
const Color standBySpace{0.11, 0.11, 0.12, 1};
const platform::Color standInDetailText = platform::Color::sRGB(0.82, 0.82, 0.84);

// Our choices where the platform publishes no figure.
constexpr double detachedGap = 6;           // between the island's pill and the detached circle
constexpr double badgeInset = 4;            // a stand-in's badge inside its minimal circle
constexpr double standByMargin = 12;        // StandBy's top margin, and around its parts
constexpr double standByScale = 2;          // the activity at full screen, and its widgets
constexpr double cardPadding = 16;          // a stand-in card's padding
constexpr double cardBadgeDiameter = 40;    // its badge
constexpr double cardBadgeSpacing = 12;     // between the badge and the texts
constexpr double standByWidgetRadius = 22;  // the stand-in widget's corners, as a small widget's

// Night mode: each point's luminance (Rec. 709 weights), in the red channel only.
constexpr ColorMatrix nightLight{0.2126, 0.7152, 0.0722, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};

using platform::Font;
using platform::Text;

std::optional<platform::URL> addressOf(const OtherAppActivity& activity) {
  auto url = platform::URL::make(activity.address);
  return url ? std::optional<platform::URL>(std::move(*url)) : std::nullopt;
}

std::string spokenName(const OtherAppActivity& activity) {
  return activity.name + ", stand-in Live Activity, relevance " + formatNumber(activity.relevanceScore);
}

// The width of the island's camera: what the compact pill's two areas leave in its middle.
double cameraWidth(const SurfaceGeometry& geometry) {
  // Were the pill 230 wide with areas of 52, the camera's part would be 126.
  return geometry.compactIslandWidth - 2 * geometry.compactArea.width;
}

// A stand-in's letter laid out in white, to sit centred in its badge.
LayoutResult badgeLetter(const OtherAppActivity& activity, Font font, const SurfaceContext& context) {
  // The size given is just the room offered, that of a minimal presentation even for the larger
  // badge of the card; drawBadge centres the letter by the size that comes back.
  return layout(Text::verbatim(activity.initial).font(font).foregroundStyle(platform::Color::white).lineLimit(1),
                {context.geometry.minimalMaxWidth, context.geometry.minimalHeight}, context.layout);
}

// The circle goes first, or it would cover the letter. With its centre at (36, 42), a letter 10
// wide and 24 high starts at (31, 30).
void drawBadge(SurfaceDocument& document, const OtherAppActivity& activity, Point centre, double diameter, Font font,
               const SurfaceContext& context) {
  document.svg().circle(centre, diameter / 2, ShapeStyle::filled(activity.color));
  const LayoutResult letter = badgeLetter(activity, font, context);
  // The link around it reads the stand-in's name instead.
  document.draw(letter, {centre.x - letter.size.width / 2, centre.y - letter.size.height / 2},
                LayoutSpeech{.readByLink = true});
}

// Leaves the group open for the caller to end. The attribute is a local, so the span over it is
// good for the beginGroup call alone.
void beginActivityGroup(SvgWriter& svg, std::string_view id) {
  const DataAttribute activity{"activity", id};
  svg.beginGroup(GroupOptions{{}, 1, {}, std::span(&activity, 1)});
}

// One activity's part of the island with two running: its minimal presentation's size, and
// how it is drawn into a frame of that size.
class IslandPart {
 public:
  // Exactly one of island_ and other_ is set, and minimal_ is filled only along with island_. Our
  // view is laid out here rather than in draw, because the scene needs the part's size to place
  // its frames before a document exists. The pointer in the variant must not be null, and both
  // what it points to and the context must outlive the part, which copies neither.
  IslandPart(const IslandActivity& activity, const SurfaceContext& context) : context_(context) {
    if (const auto* const* island = std::get_if<const platform::DynamicIsland*>(&activity)) {
      island_ = *island;
      minimal_ = layOutMinimal(island_->minimal(), context);
      size_ = minimal_->surface;
    } else {
      other_ = std::get<const OtherAppActivity*>(activity);
      size_ = {context.geometry.minimalMinWidth, context.geometry.minimalHeight};
    }
  }

  [[nodiscard]] Size size() const noexcept { return size_; }
  [[nodiscard]] std::string_view id() const { return other_ != nullptr ? std::string_view(other_->id) : "brindlex"; }

  // Nests the activity's group, then the link's if there is an address, then the content. The
  // frame is meant to have the size that size() gave.
  void draw(SurfaceDocument& document, const Rect& frame) const {
    SvgWriter& svg = document.svg();
    beginActivityGroup(svg, id());
    // The whole part is its link, so that a tap on what it shows opens it too.
    if (island_ != nullptr) {
      // The label comes from the same layout that is drawn next, whose texts are hidden when there
      // is a URL, so both calls must be given the same one.
      const bool linked = beginSurfaceLink(svg, island_->url(), frame, spokenContent(std::vector{&minimal_->result}));
      drawMinimalContent(document, *minimal_, frame, island_->url());
      if (linked) svg.endGroup();
    } else {
      const bool linked = beginSurfaceLink(svg, addressOf(*other_), frame, spokenName(*other_));
      const double diameter = frame.height - 2 * badgeInset;
      drawBadge(document, *other_, {frame.x + frame.width / 2, frame.y + frame.height / 2}, diameter, Font::headline,
                context_);
      // Without an address no group was begun, and ending one here would close the activity's
      // group too early.
      if (linked) svg.endGroup();
    }
    svg.endGroup();
  }

 private:
  const SurfaceContext& context_;
  const platform::DynamicIsland* island_ = nullptr;
  const OtherAppActivity* other_ = nullptr;
  std::optional<MinimalLayout> minimal_;
  Size size_;
};

// A black pill around `frame`, cut at its rounded ends, with `part` drawn in `partFrame`.
void drawPill(SurfaceDocument& document, const Rect& frame, const IslandPart& part, const Rect& partFrame) {
  // Half the height as radius makes the ends round, and a frame as wide as it is high a circle.
  // The part has a frame of its own because the attached pill is wider than its content.
  SvgWriter& svg = document.svg();
  const double radius = frame.height / 2;
  const std::string clip = svg.clipRect(frame, radius);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  svg.roundedRect(frame, radius, ShapeStyle::filled(black));
  part.draw(document, partFrame);
  svg.endGroup();
}

SurfaceRootData withLight(SurfaceRootData data, StandByLight light) {
  data.add({"light", light == StandByLight::night ? "night" : "day"});
  return data;
}

// Everything drawn between this and `endLight` is seen in StandBy's light.
void beginLight(SvgWriter& svg, StandByLight light) {
  // By day no filter is made, yet a group is still opened, so that callers end one group in either
  // light.
  const std::string filter = light == StandByLight::night ? svg.colorMatrixFilter(nightLight) : std::string();
  svg.beginGroup(GroupOptions{.filter = filter});
}

}  // namespace

Size landscapeScreen(Device device) noexcept { return device == Device::width430 ? Size{932, 430} : Size{852, 393}; }

DrawnSvg renderIslandMinimalsSvg(const IslandActivity& attached, const IslandActivity& detached,
                                 const RenderOptions& options) {
  const SurfaceContext context(options);
  const IslandPart first(attached, context);
  const IslandPart second(detached, context);
  const double height = context.geometry.minimalHeight;
  // The attached part fills the leading end and the rest is left black for the camera. With a part
  // 37 wide and a camera of 126, the pill is 163 wide and the detached circle starts at 169.
  const Rect pill{0, 0, first.size().width + cameraWidth(context.geometry), height};
  const Rect circle{pill.width + detachedGap, 0, second.size().width, height};

  // Named after where ours is: attached unless it is the detached one.
  const bool oursDetached = std::holds_alternative<const platform::DynamicIsland*>(detached);
  SurfaceRootData data = surfaceRootData(
      context, describe(oursDetached ? SurfaceKind::islandMinimalDetached : SurfaceKind::islandMinimalAttached).name);
  data.add({"attached", first.id()});
  data.add({"detached", second.id()});
  // The right edge of the detached part is the document's width, so the gap between the two is
  // part of the picture and nothing is drawn in it.
  SurfaceDocument document(context, circle.x + circle.width, height, data);
  drawPill(document, pill, first, Rect{0, 0, first.size().width, height});
  drawPill(document, circle, second, circle);
  return std::move(document).finish();
}

DrawnSvg renderOtherAppCompactSvg(const OtherAppActivity& activity, const RenderOptions& options) {
  const SurfaceContext context(options);
  const SurfaceGeometry& g = context.geometry;
  const Rect frame{0, 0, g.compactIslandWidth, g.compactArea.height};
  SurfaceRootData data = surfaceRootData(context, describe(SurfaceKind::islandCompact).name);
  data.add({"activity", activity.id});
  SurfaceDocument document(context, frame.width, frame.height, data);
  SvgWriter& svg = document.svg();
  svg.roundedRect(frame, frame.height / 2, ShapeStyle::filled(black));
  // The link covers the whole pill, not just the badge, so a tap on the black part opens the app
  // too.
  const bool linked = beginSurfaceLink(svg, addressOf(activity), frame, spokenName(activity));
  const double diameter = frame.height - 2 * badgeInset;
  drawBadge(document, activity, {g.compactAreaInset + g.compactArea.width / 2, frame.height / 2}, diameter,
            Font::headline, context);
  if (linked) svg.endGroup();
  return std::move(document).finish();
}

DrawnSvg renderOtherAppLockScreenSvg(const OtherAppActivity& activity, const RenderOptions& options) {
  const SurfaceContext context(options);
  const SurfaceGeometry& g = context.geometry;
  const double textsLeft = cardPadding + cardBadgeDiameter + cardBadgeSpacing;
  // The texts start at 16 + 40 + 12 = 68 and keep the padding on the right: a card 371 wide leaves
  // them 371 - 68 - 16 = 287. They are laid out before the document is made, since their height
  // decides the card's.
  const LayoutResult texts = layout(
      platform::VStack(
          platform::HorizontalAlignment::leading, 2,
          {
              Text::verbatim(activity.name).font(Font::headline).foregroundStyle(platform::Color::white).lineLimit(1),
              Text::verbatim("Stand-in \u00b7 relevance " + formatNumber(activity.relevanceScore))
                  .font(Font::subheadline)
                  .foregroundStyle(standInDetailText)
                  .lineLimit(1),
          }),
      {g.activityWidth - textsLeft - cardPadding, g.activityMaxHeight - 2 * cardPadding}, context.layout);
  // With a minimum of 84, texts 45 high would ask for 77 and get 84. Badge and texts are both
  // centred on this height, so they stay level when it is raised.
  const double height = std::clamp(texts.size.height + 2 * cardPadding, g.activityMinHeight, g.activityMaxHeight);
  const Rect frame{0, 0, g.activityWidth, height};

  SurfaceRootData data = surfaceRootData(context, describe(SurfaceKind::lockScreen).name);
  data.add({"activity", activity.id});
  SurfaceDocument document(context, frame.width, frame.height, data);
  SvgWriter& svg = document.svg();
  const std::string clip = svg.clipRect(frame, lockScreenCornerRadius);
  svg.beginGroup(GroupOptions{{}, 1, clip, {}});
  svg.rect(frame, ShapeStyle::filled(standInCard));
  const bool linked = beginSurfaceLink(svg, addressOf(activity), frame, spokenName(activity));
  drawBadge(document, activity, {cardPadding + cardBadgeDiameter / 2, height / 2}, cardBadgeDiameter, Font::title3,
            context);
  document.draw(texts, {textsLeft, (height - texts.size.height) / 2}, LayoutSpeech{.readByLink = true});
  if (linked) svg.endGroup();
  svg.endGroup();
  return std::move(document).finish();
}

DrawnSvg renderStandByFullScreenSvg(const platform::View& lockScreen, StandByLight light,
                                    const RenderOptions& options) {
  const SurfaceContext context(options);
  const Size screen = landscapeScreen(options.device);
  // Laid out at its Lock Screen size and enlarged only by the group below, so lines break where
  // they do on the Lock Screen.
  const LockScreenLayout activity = layOutLockScreen(lockScreen, context);
  SurfaceDocument document(context, screen.width, screen.height,
                           withLight(surfaceRootData(context, describe(SurfaceKind::standByFullScreen).name), light));
  SvgWriter& svg = document.svg();
  beginLight(svg, light);
  // Painted inside the light's group, so that at night the tint is turned red with the rest.
  svg.rect(Rect{0, 0, screen.width, screen.height}, ShapeStyle::filled(activity.tint));
  // The offset is in screen points, so the size is doubled before centring: an activity of 371 by
  // 84 on a screen of 852 by 393 starts at (55, 112.5).
  const Point origin{(screen.width - standByScale * activity.surface.width) / 2,
                     (screen.height - standByScale * activity.surface.height) / 2};
  svg.beginGroup(GroupOptions{.offset = origin, .scale = standByScale});
  // Its background reaches the screen's edges, so its own corners don't show.
  drawLockScreen(document, activity, Point{}, 0);
  svg.endGroup();
  svg.endGroup();
  return std::move(document).finish();
}

DrawnSvg renderStandByWidgetsSvg(const platform::DynamicIsland* island, const platform::View& widget,
                                 StandByLight light, const RenderOptions& options) {
  const SurfaceContext context(options);
  const SurfaceGeometry& g = context.geometry;
  const Size screen = landscapeScreen(options.device);
  SurfaceDocument document(context, screen.width, screen.height,
                           withLight(surfaceRootData(context, describe(SurfaceKind::standBySmall).name), light));
  SvgWriter& svg = document.svg();
  beginLight(svg, light);
  svg.rect(Rect{0, 0, screen.width, screen.height}, ShapeStyle::filled(black));

  // Without an activity the space is left out, but the widgets don't move up: their top is
  // reckoned from the geometry's minimal height, not from this layout.
  if (island != nullptr) {
    const MinimalLayout minimal = layOutMinimal(island->minimal(), context);
    const Rect frame{(screen.width - minimal.surface.width) / 2, standByMargin, minimal.surface.width,
                     minimal.surface.height};
    const std::string clip = svg.clipRect(frame, frame.height / 2);
    const DataAttribute ours{"activity", "brindlex"};
    svg.beginGroup(GroupOptions{{}, 1, clip, std::span(&ours, 1)});
    svg.roundedRect(frame, frame.height / 2, ShapeStyle::filled(standBySpace));
    const bool linked = beginSurfaceLink(svg, island->url(), frame, spokenContent(std::vector{&minimal.result}));
    drawMinimalContent(document, minimal, frame, island->url());
    if (linked) svg.endGroup();
    svg.endGroup();
  }

  const WidgetLayout small = layOutWidget(widget, platform::WidgetFamily::systemSmall, context);
  const double top = standByMargin + g.minimalHeight + standByMargin;
  // Doubled unless the height left is too small. Were the minimal space 37 high on a screen of
  // 393, top would be 61 and 320 points would remain: a widget 158 high is doubled, one 170 high
  // gets 320 / 170, about 1.88.
  const double scale = std::min(standByScale, (screen.height - top - standByMargin) / small.size.height);
  const Size shown{small.size.width * scale, small.size.height * scale};
  // Centres the widgets in the height that is left; when that height set the scale they fill it,
  // and y is top.
  const double y = top + (screen.height - top - standByMargin - shown.height) / 2;
  svg.beginGroup(GroupOptions{.offset = {(screen.width / 2 - shown.width) / 2, y}, .scale = scale});
  drawWidget(document, small, Point{});
  svg.endGroup();

  // The other half holds a widget of no app in particular, so the page shows StandBy's pair.
  svg.beginGroup(GroupOptions{.offset = {screen.width / 2 + (screen.width / 2 - shown.width) / 2, y}, .scale = scale});
  // Drawn in the widget's unscaled coordinates; the group enlarges the corners too, so a radius of
  // 22 shows as 44 at double size.
  svg.roundedRect(Rect{0, 0, small.size.width, small.size.height}, standByWidgetRadius,
                  ShapeStyle::filled(standInCard));
  const LayoutResult label =
      layout(Text::verbatim("Another widget").font(Font::caption).foregroundStyle(standInDetailText),
             {small.size.width, small.size.height}, context.layout);
  // No link surrounds this label, so it is drawn with the default speech and read as a text of its
  // own.
  document.draw(label, centredIn(small.size, label.size));
  svg.endGroup();
  svg.endGroup();
  return std::move(document).finish();
}

DrawnSvg renderAlwaysOnLockScreenSvg(const platform::View& lockScreen, const RenderOptions& options) {
  const SurfaceContext context(options);
  const LockScreenLayout activity = layOutLockScreen(lockScreen, context);
  SurfaceRootData data = surfaceRootData(context, describe(SurfaceKind::alwaysOnLockScreen).name);
  data.add({"luminance-reduced", "true"});
  SurfaceDocument document(context, activity.surface.width, activity.surface.height, data);
  SvgWriter& svg = document.svg();
  // Stays outside the dimmed group: it is the black that the half-transparent presentation is
  // blended with, and without it the page behind would show through.
  svg.rect(Rect{0, 0, activity.surface.width, activity.surface.height}, ShapeStyle::filled(black));
  // Opacity over black acts as brightness: a white of 1 comes out as 1 × 0.5 + 0 × 0.5 = 0.5.
  svg.beginGroup(GroupOptions{.opacity = alwaysOnBrightness});
  drawLockScreen(document, activity, Point{}, lockScreenCornerRadius);
  svg.endGroup();
  return std::move(document).finish();
}

}  // namespace brindlex::host
