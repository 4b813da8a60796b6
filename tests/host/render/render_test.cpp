#include "host/render/surface_svg.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/island_layout/compact_island_layout.hpp"
#include "host/island_layout/expanded_island_layout.hpp"
#include "host/layout/layout.hpp"
#include "host/surface/surface.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/intent_reference.hpp"
#include "platform/view/views.hpp"

namespace brindlex::host {
namespace {

using platform::Font;
using platform::Text;
using platform::VerticalAlignment;
using platform::View;
using ::testing::HasSubstr;
using ::testing::Not;

const FixedAdvanceMeasurer measurer;

constexpr platform::Color purple = platform::Color::sRGB(38 / 255.0, 0, 62 / 255.0).named("purple");
constexpr platform::Color cream = platform::Color::sRGB(1, 236 / 255.0, 176 / 255.0).named("cream");
constexpr platform::Color red = platform::Color::sRGB(245 / 255.0, 63 / 255.0, 54 / 255.0).named("red");

const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);

RenderOptions options() {
  RenderOptions o;
  o.measurer = &measurer;
  o.now = start.addingTimeInterval(65);
  return o;
}

View pauseButton() {
  return platform::Button(platform::IntentReference{"PauseRecordingIntent"},
                          platform::Image::systemName("pause.fill").frame(36.0, 36.0))
      .buttonStyle(platform::ButtonStyle::plain)
      .foregroundStyle(purple)
      .background(platform::Circle{}.fill(cream))
      .accessibilityLabel(Text::localized("Pause"));
}

View lockScreen(std::string title) {
  const auto interval = *platform::ClosedDateRange::between(start, platform::Date::distantFuture);
  return platform::HStack(VerticalAlignment::center, 12.0,
                          {platform::Image::systemName("waveform")
                               .foregroundStyle(red)
                               .symbolEffect(platform::VariableColorSymbolEffect::iterative,
                                             platform::SymbolEffectOptions::repeating)
                               .font(Font::title2),
                           platform::VStack(platform::HorizontalAlignment::leading, 2.0,
                                            {Text::verbatim(std::move(title)).font(Font::headline).lineLimit(1),
                                             Text::timer(interval, std::nullopt, false, true).monospacedDigit()}),
                           platform::Spacer(8.0), pauseButton()})
      .padding()
      .widgetURL("brindlex://home")
      .activityBackgroundTint(purple);
}

TEST(RenderLockScreen, HostileTitleIsEscaped) {
  const std::string hostile = "<img src=x onerror=alert(1)>";
  const std::string svg = renderLockScreenSvg(lockScreen(hostile), options());
  EXPECT_THAT(svg, HasSubstr(">&lt;img src=x onerror=alert(1"));  // cut to the row's room
  EXPECT_THAT(svg, Not(HasSubstr("<img")));
  const std::string whole = renderLockScreenSvg(Text::verbatim(hostile), options());
  EXPECT_THAT(whole, HasSubstr(">&lt;img src=x onerror=alert(1)&gt;</text>"));
  EXPECT_THAT(whole, Not(HasSubstr("<img")));
  // Quotes and ampersands in a title can't close an attribute or start an entity either.
  const std::string quoted = renderLockScreenSvg(lockScreen("\"a\" & 'b'"), options());
  EXPECT_THAT(quoted, HasSubstr("&quot;a&quot; &amp; &#39;b&#39;"));
}

TEST(RenderLockScreen, LiveTimerCarriesItsStartAndShowsItsTextAtRenderTime) {
  const std::string svg = renderLockScreenSvg(lockScreen("Standup"), options());
  EXPECT_THAT(svg, HasSubstr("data-timer-start=\"1700000000\""));
  EXPECT_THAT(svg, HasSubstr("data-timer-counts-down=\"false\""));
  EXPECT_THAT(svg, HasSubstr("data-timer-shows-hours=\"true\""));
  EXPECT_THAT(svg, HasSubstr(">1:05</text>"));
  RenderOptions later = options();
  later.now = start.addingTimeInterval(3725);
  EXPECT_THAT(renderLockScreenSvg(lockScreen("Standup"), later), HasSubstr(">1:02:05</text>"));
}

TEST(RenderLockScreen, ACutTimerStandsAsDrawnSoThePageNeverWritesTheWholeCountOverItsNeighbours) {
  const auto interval = *platform::ClosedDateRange::between(start, platform::Date::distantFuture);
  const View timer = Text::timer(interval, std::nullopt, false, true);
  const auto row = [&](double timerWidth) {
    return platform::HStack({timer.frame(timerWidth, std::nullopt), pauseButton()});
  };
  // "1:05" is 34 wide: in 20 it is cut to "1…".
  const std::string cut = renderLockScreenSvg(row(20), options());
  EXPECT_THAT(cut, HasSubstr(">1\xE2\x80\xA6</text>"));
  EXPECT_THAT(cut, Not(HasSubstr("data-timer-")));
  const std::string whole = renderLockScreenSvg(row(40), options());
  EXPECT_THAT(whole, HasSubstr("data-timer-start=\"1700000000\""));
  EXPECT_THAT(whole, HasSubstr(">1:05</text>"));
}

TEST(RenderLockScreen, ButtonsAndTheWidgetLinkBecomeGroupsWithDataAttributes) {
  const std::string svg = renderLockScreenSvg(lockScreen("Standup"), options());
  EXPECT_THAT(svg, HasSubstr("<g data-url=\"brindlex://home\">"));
  EXPECT_THAT(svg, HasSubstr("<g data-intent=\"PauseRecordingIntent\" data-label=\"Pause\">"));
  // The button's group sits inside the link's.
  EXPECT_LT(svg.find("data-url="), svg.find("data-intent="));
}

TEST(RenderLockScreen, TintIsTheBackgroundAndHeightStaysWithinTheSurfaceLimits) {
  const std::string svg = renderLockScreenSvg(lockScreen("Standup"), options());
  EXPECT_THAT(svg, HasSubstr("width=\"371\" height=\"84\""));
  EXPECT_THAT(svg, HasSubstr("fill=\"rgb(38,0,62)\""));
  EXPECT_THAT(svg, HasSubstr("data-surface=\"lockScreen\""));

  const View tall = platform::VStack({Text::verbatim("a").frame(10.0, 300.0)});
  EXPECT_THAT(renderLockScreenSvg(tall, options()), HasSubstr("width=\"371\" height=\"160\""));
  EXPECT_THAT(renderLockScreenSvg(Text::verbatim("a"), options()), HasSubstr("fill=\"rgb(0,0,0)\""));

  RenderOptions wide = options();
  wide.device = Device::width430;
  EXPECT_THAT(renderLockScreenSvg(lockScreen("Standup"), wide), HasSubstr("width=\"408\" height=\"84\""));
}

TEST(RenderLockScreen, VariableColourWaveformGetsItsAnimation) {
  const std::string svg = renderLockScreenSvg(lockScreen("Standup"), options());
  EXPECT_THAT(svg, HasSubstr("data-symbol=\"waveform\""));
  EXPECT_THAT(svg, HasSubstr("data-effect=\"variableColor\" data-effect-fill=\"iterative\""));
  EXPECT_THAT(svg, HasSubstr("<style>@keyframes"));
  // Layers light one after another.
  EXPECT_THAT(svg, HasSubstr("path[data-layer=\"6\"]{animation-delay:0.9s}"));
  // Without an effect there is no style at all.
  EXPECT_THAT(renderLockScreenSvg(Text::verbatim("a"), options()), Not(HasSubstr("<style>")));
}

platform::DynamicIsland island() {
  using Position = platform::DynamicIslandExpandedRegionPosition;
  const View icon = platform::Image::systemName("pause.circle.fill").foregroundStyle(cream);
  return platform::DynamicIsland(
             platform::DynamicIslandExpandedContent{
                 {Position::leading, icon.font(Font::title3).padding(platform::Edge::leading, 4.0)},
                 {Position::center, Text::verbatim("Standup").font(Font::headline).lineLimit(1)},
                 {Position::trailing, Text::verbatim("12:34").font(Font::headline.monospacedDigit())},
                 {Position::bottom, platform::HStack({Text::verbatim("Paused"), platform::Spacer(), pauseButton()})
                                        .padding(platform::Edge::horizontal, 4.0)}},
             icon, Text::verbatim("12:34").font(Font::caption.monospacedDigit()).frame({.maxWidth = 56.0}), icon)
      .widgetURL("brindlex://home")
      .keylineTint(cream);
}

TEST(RenderIsland, ExpandedIsABlackRoundedSurfaceWithItsRegions) {
  const std::string svg = renderExpandedIslandSvg(island(), options());
  EXPECT_THAT(svg, HasSubstr("width=\"371\""));
  EXPECT_THAT(svg, HasSubstr("rx=\"44\""));
  EXPECT_THAT(svg, HasSubstr("fill=\"rgb(0,0,0)\""));
  EXPECT_THAT(svg, HasSubstr(">Standup</text>"));
  EXPECT_THAT(svg, HasSubstr(">12:34</text>"));
  EXPECT_THAT(svg, HasSubstr("data-intent=\"PauseRecordingIntent\""));
  EXPECT_THAT(svg, HasSubstr("data-url=\"brindlex://home\""));
  EXPECT_THAT(svg, HasSubstr("stroke=\"rgb(255,236,176)\""));
}

// The recording's island as the extension builds it: icon, title, live clock, and a status row
// with a spacer and two buttons.
// `tall` adds two lines below the status row.
platform::DynamicIsland recordingIsland(bool tall = false) {
  using Position = platform::DynamicIslandExpandedRegionPosition;
  const auto interval = *platform::ClosedDateRange::between(start, platform::Date::distantFuture);
  const View stop = platform::Button(platform::IntentReference{"StopRecordingIntent"},
                                     platform::Image::systemName("stop.fill").frame(36.0, 36.0))
                        .buttonStyle(platform::ButtonStyle::plain)
                        .foregroundStyle(purple)
                        .background(platform::Circle{}.fill(cream));
  const View icon = platform::Image::systemName("waveform").foregroundStyle(red);
  const View row =
      platform::HStack({Text::verbatim("Recording")
                            .font(Font::subheadline)
                            .foregroundStyle(platform::HierarchicalShapeStyle::secondary)
                            .lineLimit(1),
                        platform::Spacer(), platform::HStack(VerticalAlignment::center, 10.0, {pauseButton(), stop})})
          .padding(platform::Edge::horizontal, 4.0);
  const View bottom =
      tall ? platform::VStack({row, Text::verbatim("one more line"), Text::verbatim("and another")}) : row;
  return platform::DynamicIsland(
      platform::DynamicIslandExpandedContent{
          {Position::leading, icon.font(Font::title3).padding(platform::Edge::leading, 4.0)},
          {Position::center, Text::verbatim("Voice memo").font(Font::headline).lineLimit(1)},
          {Position::trailing, Text::timer(interval, std::nullopt, false, true)
                                   .font(Font::headline.monospacedDigit())
                                   .padding(platform::Edge::trailing, 4.0)},
          {Position::bottom, bottom}},
      icon, Text::verbatim("12:34").font(Font::caption.monospacedDigit()).frame({.maxWidth = 56.0}), icon);
}

bool inside(const Rect& inner, const Rect& outer) {
  constexpr double slack = 1e-9;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(RenderIsland, ExpandedRegionsKeepToTheirOwnBoxesAtEveryTextSize) {
  struct Case {
    ContentSizeCategory textSize;
    Device device;
    double expectedHeight;
  };
  // Fixed advances: at AX5 the clock "1:05" (headline, 26.5 a character) and its padding take
  // 110 of the top row, the waveform 70; the row is 62 high, the status row too.
  const Case cases[] = {
      {ContentSizeCategory::large, Device::width393, 12 + 22 + 8 + 36 + 12},
      {ContentSizeCategory::extraExtraExtraLarge, Device::width393, 12 + 29 + 8 + 36 + 12},
      {ContentSizeCategory::accessibility5, Device::width393, 12 + 62 + 8 + 58 + 12},
      {ContentSizeCategory::accessibility5, Device::width430, 12 + 62 + 8 + 58 + 12},
  };
  for (const Case& c : cases) {
    const SurfaceGeometry geometry = surfaceGeometry(c.device);
    LayoutOptions o;
    o.measurer = &measurer;
    o.textSize = c.textSize;
    o.now = start.addingTimeInterval(65);
    const std::string name = std::string(shortName(c.textSize)) + (c.device == Device::width430 ? " 430" : " 393");
    const ExpandedIslandLayout island = layOutExpandedIsland(recordingIsland().expanded(), geometry, o);
    EXPECT_DOUBLE_EQ(island.height, c.expectedHeight) << name;
    const Rect content{16, 12, geometry.activityWidth - 32, island.height - 24};
    ASSERT_EQ(island.regions.size(), 4u) << name;
    for (std::size_t i = 0; i < island.regions.size(); ++i) {
      const ExpandedIslandRegion& region = island.regions[i];
      const std::string which = name + " " + std::string(platform::name(region.position));
      EXPECT_TRUE(inside(region.box, content)) << which;
      // Everything fits: nothing of any region is cut off.
      EXPECT_TRUE(inside(Rect{region.origin.x, region.origin.y, region.result.size.width, region.result.size.height},
                         region.box))
          << which;
      for (std::size_t j = i + 1; j < island.regions.size(); ++j) {
        EXPECT_FALSE(overlap(region.box, island.regions[j].box))
            << which << " and " << platform::name(island.regions[j].position);
      }
    }
    // The clock is drawn whole, on one line.
    const LayoutResult& trailing = island.regions[2].result;
    ASSERT_EQ(island.regions[2].position, platform::DynamicIslandExpandedRegionPosition::trailing);
    const auto& clock = std::get<TimerDraw>(trailing.commands.at(0));
    EXPECT_EQ(clock.text.lines.size(), 1u) << name;
    EXPECT_EQ(clock.text.lines[0].text, "1:05") << name;
  }
}

TEST(RenderIsland, ExpandedContentTooTallIsCutAtTheIslandsMaximumInsideTheBottomBox) {
  LayoutOptions o;
  o.measurer = &measurer;
  o.textSize = ContentSizeCategory::accessibility5;
  const SurfaceGeometry geometry = surfaceGeometry(Device::width393);
  const ExpandedIslandLayout island = layOutExpandedIsland(recordingIsland(true).expanded(), geometry, o);
  EXPECT_EQ(island.height, 160);
  const ExpandedIslandRegion& bottom = island.regions.back();
  ASSERT_EQ(bottom.position, platform::DynamicIslandExpandedRegionPosition::bottom);
  EXPECT_EQ(bottom.box, (Rect{16, 12 + 62 + 8, 339, 160 - 12 - 82}));
  EXPECT_GT(bottom.result.size.height, bottom.box.height);  // cut off at the box's edge
  for (const ExpandedIslandRegion& region : island.regions) {
    if (&region == &bottom) continue;
    EXPECT_FALSE(overlap(region.box, bottom.box)) << platform::name(region.position);
  }
  // Each region is drawn inside a clip of its own box.
  RenderOptions large = options();
  large.textSize = ContentSizeCategory::accessibility5;
  const std::string svg = renderExpandedIslandSvg(recordingIsland(), large);
  EXPECT_THAT(svg, HasSubstr("<rect x=\"16\" y=\"82\" width=\"339\" height=\"58\""));
}

// Whether `r` lies inside the pill `pill`, whose ends are rounded by half its height, and
// `endMargin` clear of either end.
bool insidePill(const Rect& r, Size pill, double endMargin) {
  const double radius = pill.height / 2;
  if (r.x < endMargin - 1e-9 || r.x + r.width > pill.width - endMargin + 1e-9) return false;
  for (const double x : {r.x, r.x + r.width}) {
    for (const double y : {r.y, r.y + r.height}) {
      const double endX = std::clamp(x, radius, pill.width - radius);
      if (std::hypot(x - endX, y - radius) > radius + 1e-9) return false;
    }
  }
  return true;
}

TEST(RenderIsland, CompactContentStaysInItsAreaClearOfThePillsRoundedEnds) {
  const auto interval = *platform::ClosedDateRange::between(start, platform::Date::distantFuture);
  const View clock =
      Text::timer(interval, std::nullopt, false, true).font(Font::caption.monospacedDigit()).frame({.maxWidth = 56.0});
  const View icon = platform::Image::systemName("waveform").foregroundStyle(red);
  struct Case {
    Device device;
    ContentSizeCategory textSize;
    double elapsed;
    const char* shown;  ///< the clock's text; cut ones end in "…"
  };
  // Caption is 6 a character at L, 9 at xxxL.
  const Case cases[] = {
      {Device::width393, ContentSizeCategory::large, 65, "1:05"},
      {Device::width393, ContentSizeCategory::large, 3725, "1:02:05"},
      {Device::width430, ContentSizeCategory::large, 3725, "1:02:05"},
      {Device::width393, ContentSizeCategory::extraExtraExtraLarge, 754, "12:34"},
      {Device::width393, ContentSizeCategory::extraExtraExtraLarge, 3725, "1:02\xE2\x80\xA6"},
      {Device::width430, ContentSizeCategory::extraExtraExtraLarge, 3725, "1:02:\xE2\x80\xA6"},
  };
  for (const Case& c : cases) {
    const SurfaceGeometry geometry = surfaceGeometry(c.device);
    LayoutOptions o;
    o.measurer = &measurer;
    o.textSize = c.textSize;
    o.now = start.addingTimeInterval(c.elapsed);
    const CompactIslandLayout compact = layOutCompactIsland(icon, clock, geometry, o);
    const std::string name =
        std::string(shortName(c.textSize)) + (c.device == Device::width430 ? " 430 " : " 393 ") + c.shown;
    EXPECT_EQ(compact.size, (Size{geometry.compactIslandWidth, 36.67})) << name;
    const auto& timer = std::get<TimerDraw>(compact.trailing.result.commands.at(0));
    EXPECT_EQ(timer.text.lines.at(0).text, c.shown) << name;
    EXPECT_LE(compact.trailing.result.size.width, 56) << name;
    for (const CompactIslandArea* area : {&compact.leading, &compact.trailing}) {
      // Each area keeps its 52.33 (or 62.33) at its own end of the pill, a little in from it.
      const bool isLeading = area == &compact.leading;
      EXPECT_EQ(area->box.width, geometry.compactArea.width) << name;
      EXPECT_NEAR(isLeading ? area->box.x : compact.size.width - area->box.x - area->box.width,
                  geometry.compactAreaInset, 1e-9)
          << name;
      const Rect placed{area->origin.x, area->origin.y, area->result.size.width, area->result.size.height};
      EXPECT_TRUE(inside(placed, area->box)) << name << (isLeading ? " leading" : " trailing");
      for (const DrawCommand& command : area->result.commands) {
        Rect frame = std::visit(
            [](const auto& draw) {
              if constexpr (requires { draw.text.frame; }) {
                return draw.text.frame;
              } else {
                return draw.frame;
              }
            },
            command);
        frame.x += area->origin.x;
        frame.y += area->origin.y;
        // Inside the rounded ends and 6 points clear of them at least.
        EXPECT_TRUE(insidePill(frame, compact.size, 6)) << name << (isLeading ? " leading " : " trailing ") << frame.x
                                                        << "," << frame.y << " " << frame.width << "x" << frame.height;
      }
    }
  }
}

TEST(RenderIsland, CompactAndMinimalUseTheirFixedSizes) {
  const std::string compact = renderCompactIslandSvg(island(), options());
  EXPECT_THAT(compact, HasSubstr("width=\"230\" height=\"36.67\""));
  EXPECT_THAT(compact, HasSubstr("data-symbol=\"pause.circle.fill\""));
  EXPECT_THAT(compact, HasSubstr(">12:34</text>"));
  const std::string minimal = renderMinimalIslandSvg(island(), options());
  EXPECT_THAT(minimal, HasSubstr("width=\"36.67\" height=\"36.67\""));
  RenderOptions wide = options();
  wide.device = Device::width430;
  EXPECT_THAT(renderCompactIslandSvg(island(), wide), HasSubstr("width=\"250\" height=\"36.67\""));
}

TEST(RenderWidget, ContainerBackgroundFillsTheWidgetAtItsFamilysSize) {
  const View tile = platform::VStack(platform::HorizontalAlignment::leading, 8.0,
                                     {platform::Image::systemName("waveform").font(Font::title2), platform::Spacer(),
                                      Text::localized("Record").font(Font::headline)})
                        .frame({.maxWidth = platform::infinity,
                                .maxHeight = platform::infinity,
                                .alignment = platform::Alignment::leading})
                        .padding()
                        .widgetURL("brindlex://record")
                        .containerBackground(purple, platform::ContainerBackgroundPlacement::widget);
  const std::string small = renderWidgetSvg(tile, platform::WidgetFamily::systemSmall, options());
  EXPECT_THAT(small, HasSubstr("width=\"158\" height=\"158\""));
  EXPECT_THAT(small, HasSubstr("data-family=\"systemSmall\""));
  EXPECT_THAT(small, HasSubstr("<rect x=\"0\" y=\"0\" width=\"158\" height=\"158\" fill=\"rgb(38,0,62)\"/>"));
  EXPECT_THAT(small, HasSubstr("data-url=\"brindlex://record\""));
  RenderOptions wide = options();
  wide.device = Device::width430;
  EXPECT_THAT(renderWidgetSvg(tile, platform::WidgetFamily::accessoryCircular, wide),
              HasSubstr("width=\"76\" height=\"76\""));
  EXPECT_THAT(
      renderSurfaceSvg(Surface{SurfaceKind::widget, platform::WidgetFamily::accessoryRectangular}, tile, options()),
      HasSubstr("width=\"160\" height=\"72\""));
}

TEST(RenderWidget, LocalizedTextsAreLookedUpForTheChosenLocale) {
  platform::Bundle bundle;
  bundle.tables["de"].entries["Record"] = "Aufnehmen";
  RenderOptions german = options();
  german.bundle = &bundle;
  german.locale = platform::Locale{"de"};
  const View label = Text::localized("Record");
  EXPECT_THAT(renderWidgetSvg(label, platform::WidgetFamily::systemSmall, german), HasSubstr(">Aufnehmen</text>"));
  EXPECT_THAT(renderWidgetSvg(label, platform::WidgetFamily::systemSmall, options()), HasSubstr(">Record</text>"));
}

TEST(RenderSurface, DevicesAreNamedByTheirWidth) {
  EXPECT_EQ(deviceOfWidth(393), Device::width393);
  EXPECT_EQ(deviceOfWidth(430), Device::width430);
  ASSERT_FALSE(deviceOfWidth(400).has_value());
  EXPECT_EQ(deviceOfWidth(400).error(), "no device 400 points wide; the host draws for 393 and 430");
}

TEST(RenderFonts, RealFontsNameTheirFamiliesAndMeasureTheText) {
  auto opened = FreeTypeMeasurer::open();
  if (!opened) GTEST_SKIP() << opened.error().message();
  RenderOptions real = options();
  real.measurer = &*opened;
  const std::string svg = renderLockScreenSvg(lockScreen("Standup"), real);
  EXPECT_THAT(svg, HasSubstr("font-family=\"DejaVu Sans"));
  EXPECT_THAT(svg, HasSubstr("font-weight=\"600\""));  // headline is semibold
}

}  // namespace
}  // namespace brindlex::host
