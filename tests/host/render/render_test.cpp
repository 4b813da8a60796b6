/*
 * Checks the host's SVG renderer and the layouts beneath it. Most tests build a view with the
 * extension's own code, render it to SVG under fixed options, parse the string back into an
 * element tree and query that tree by element name, attribute or text. The geometry tests skip the
 * SVG: they call the layout functions directly and compare rectangles. A fixed-advance measurer
 * and one fixed start date are shared throughout, so widths and clock texts follow from arithmetic
 * instead of installed fonts or the time of day; only the last font test swaps in FreeType.
 */
#include "host/render/surface_svg.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "extension/model/phase.hpp"
#include "extension/start_widget/start_recording_entry.hpp"
#include "extension/start_widget/start_recording_widget.hpp"
#include "host/island_layout/compact_island_layout.hpp"
#include "host/island_layout/expanded_island_layout.hpp"
#include "host/layout/layout.hpp"
#include "host/surface/surface.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/views.hpp"
#include "tests/extension/live_activity/presentation_fixtures.hpp"
#include "tests/support/svg_document.hpp"
#include "tests/support/svg_expectations.hpp"

namespace brindlex::host {
namespace {

using platform::Font;
using platform::Text;
using platform::View;
using testing_support::contextOf;
using testing_support::hasText;
using testing_support::iOS17;
using testing_support::only;
using testing_support::parsed;
using testing_support::stateOf;
using testing_support::SvgElement;

// Widths here are a character count times a fixed advance, which is what lets the tests below
// predict exactly where a text is cut.
const FixedAdvanceMeasurer measurer;

// The tests repeat this number as the string "1700000000" when they look for a timer's start, so
// the two must change together.
const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);

// Renders 65 seconds after `start`, so a running clock reads "1:05". Each call returns a fresh
// value, which a test can alter (device, time, text size) without touching the others.
RenderOptions options() { return RenderOptions{.layout = {.measurer = measurer, .now = start.addingTimeInterval(65)}}; }

// The Lock Screen and the Dynamic Island as the extension builds them: a recording started at
// `start`, or one paused at 12:34.
View lockScreen(std::string title, Phase phase = Phase::recording) {
  // 754 seconds is 12 minutes 34 seconds, the "12:34" of a paused clock. While recording, the
  // clock is counted from `start` to the render time instead, so 754 doesn't show.
  return testing_support::lockScreen(contextOf(stateOf(phase, 754, start), std::move(title)), iOS17);
}

// Paused by default, unlike `lockScreen`, so the plain `island()` shows fixed text whatever the
// render time.
platform::DynamicIsland island(Phase phase = Phase::paused, std::string title = "Standup") {
  return testing_support::island(contextOf(stateOf(phase, 754, start), std::move(title)), iOS17);
}

// The document's own size and the fill of its background, the first shape drawn.
struct Canvas {
  // Kept as the attribute's own text, so comparisons are exact to the character. An absent
  // attribute stays empty and fails its comparison with an expected string instead of throwing.
  std::optional<std::string> width, height, surface, background;
};

// Rectangles with rounded corners are passed over, so this suits the square-cornered Lock Screen
// and widget canvases and not the expanded island, whose black shape carries an `rx`. With no
// plain rectangle at all the background is empty.
Canvas canvasOf(const SvgElement& root) {
  const auto shapes = root.findAll([](const SvgElement& e) { return e.name == "rect" && !e.attribute("rx"); });
  return {root.attribute("width"), root.attribute("height"), root.attribute("data-surface"),
          shapes.empty() ? std::nullopt : shapes.front()->attribute("fill")};
}

TEST(RenderLockScreen, HostileTitleIsTextNeverMarkup) {
  const std::string hostile = "<img src=x onerror=alert(1)>";
  // The title is tried twice: inside the extension's row, where it competes for room and may be
  // cut, and as the only content, where it has the full width.
  for (const View& view : {lockScreen(hostile), View(Text::verbatim(hostile))}) {
    const SvgElement svg = parsed(renderLockScreenSvg(view, options()).svg);
    EXPECT_TRUE(svg.named("img").empty());
    // Matching on the decoded text proves the escaping: had the "<" been written raw, the parser
    // would have seen an `img` element and no text beginning with "<img".
    const auto title = svg.findAll([](const SvgElement& e) { return e.name == "text" && e.text.starts_with("<img"); });
    // Exactly one match is required before `front()` is used. Only the first 20 of the title's 28
    // characters are compared below, because a cut title ends in an ellipsis that the original
    // lacks; at least 20 characters must therefore survive the cut.
    ASSERT_EQ(title.size(), 1u);
    // Cut to the row's room in the Lock Screen, whole on its own.
    EXPECT_TRUE(std::string_view(hostile).starts_with(title.front()->text.substr(0, 20)));
  }
  EXPECT_TRUE(hasText(parsed(renderLockScreenSvg(Text::verbatim(hostile), options()).svg), hostile));
  // Quotes and ampersands can't close an attribute or start an entity either.
  EXPECT_TRUE(hasText(parsed(renderLockScreenSvg(lockScreen("\"a\" & 'b'"), options()).svg), "\"a\" & 'b'"));
}

TEST(RenderLockScreen, LiveTimerCarriesItsStartAndShowsItsTextAtRenderTime) {
  const SvgElement svg = parsed(renderLockScreenSvg(lockScreen("Standup"), options()).svg);
  // The start is written in Unix seconds, so a page can go on counting by itself; the text beside
  // it is only the count at render time.
  const SvgElement& timer = only(svg, "data-timer-start", "1700000000");
  EXPECT_EQ(timer.name, "text");
  EXPECT_EQ(timer.attribute("data-timer-counts-down"), "false");
  EXPECT_EQ(timer.attribute("data-timer-shows-hours"), "true");
  EXPECT_EQ(timer.text, "1:05");
  RenderOptions later = options();
  // 3725 seconds is 3600 + 2 × 60 + 5, so the text grows an hours part, "1:02:05", while the start
  // attribute stays the same.
  later.layout.now = start.addingTimeInterval(3725);
  EXPECT_EQ(only(parsed(renderLockScreenSvg(lockScreen("Standup"), later).svg), "data-timer-start", "1700000000").text,
            "1:02:05");
  // Paused, the clock is fixed text and nothing counts.
  const SvgElement paused = parsed(renderLockScreenSvg(lockScreen("Standup", Phase::paused), options()).svg);
  EXPECT_TRUE(paused.findAll([](const SvgElement& e) { return e.attribute("data-timer-start").has_value(); }).empty());
  EXPECT_TRUE(hasText(paused, "12:34"));
}

TEST(RenderLockScreen, ACutTimerCountsOnWithTheRoomItIsCutToAndReadsWhole) {
  // The range has no practical end, so the timer can't run out at any render time. `between`
  // yields a value that must be dereferenced; it holds one here because `start` comes before the
  // distant future.
  const auto interval = *platform::ClosedDateRange::between(start, platform::Date::distantFuture);
  // Not paused, counting up and showing hours, the same settings the live recording's timer
  // reports in its attributes.
  const View timer = Text::timer(interval, std::nullopt, false, true);
  // The frame's width is the room the timer gets, so one number decides whether its text is cut.
  const auto row = [&](double timerWidth) { return platform::HStack({timer.frame(timerWidth, std::nullopt)}); };
  // "1:05" is 34 wide: in 20 it is cut to "1…", and the page cuts each later count to the same 20.
  const SvgElement cut = parsed(renderLockScreenSvg(row(20), options()).svg);
  // The bytes are the UTF-8 ellipsis. At 34 / 4 = 8.5 a character, "1…" takes 17 and fits in 20,
  // while a third character would bring it to 25.5.
  EXPECT_EQ(cut.texts(), std::vector<std::string>{"1\xE2\x80\xA6"});
  const SvgElement& counting = only(cut, "data-timer-start", "1700000000");
  EXPECT_EQ(counting.attribute("data-timer-room"), "20");
  // The visible text has lost its end, so the label carries the whole count for screen readers. In
  // the 40-wide row nothing is lost, and the label must then be absent.
  EXPECT_EQ(counting.attribute("aria-label"), "1:05");
  const SvgElement whole = parsed(renderLockScreenSvg(row(40), options()).svg);
  const SvgElement& fits = only(whole, "data-timer-start", "1700000000");
  EXPECT_EQ(fits.text, "1:05");
  EXPECT_EQ(fits.attribute("data-timer-room"), "40");
  EXPECT_EQ(fits.attribute("aria-label"), std::nullopt);
}

TEST(RenderLockScreen, ButtonsAndTheWidgetLinkBecomeGroupsWithDataAttributes) {
  const SvgElement svg = parsed(renderLockScreenSvg(lockScreen("Standup"), options()).svg);
  const SvgElement& link = only(svg, "data-url", "brindlex://home");
  EXPECT_EQ(link.name, "g");
  // Both buttons sit inside the link's group, each labelled.
  const SvgElement& pause = only(link, "data-intent", "PauseRecordingIntent");
  EXPECT_EQ(pause.name, "g");
  EXPECT_EQ(pause.attribute("data-label"), "Pause");
  EXPECT_EQ(only(link, "data-intent", "StopRecordingIntent").attribute("data-label"), "Stop and save");
  // Counted over the whole document, so together with the two lookups above this rules out a
  // further button outside the link.
  EXPECT_EQ(svg.findAll([](const SvgElement& e) { return e.attribute("data-intent").has_value(); }).size(), 2u);
}

TEST(RenderLockScreen, TintIsTheBackgroundAndHeightStaysWithinTheSurfaceLimits) {
  // One view on one device with the canvas it must give; `name` is printed on failure to tell the
  // rows of the table apart.
  struct Case {
    const char* name;
    View view;
    Device device;
    Canvas expected;
  };
  // The surface is 22 points narrower than the phone: 393 gives 371 and 430 gives 408. A single
  // letter still gets 84, so that is the lower height limit, and content 300 high stops at 160,
  // the upper one.
  const Case cases[] = {
      {"the recording, on its purple",
       lockScreen("Standup"),
       Device::width393,
       {"371", "84", "lockScreen", "rgb(38,0,62)"}},
      {"on the wide phone", lockScreen("Standup"), Device::width430, {"408", "84", "lockScreen", "rgb(38,0,62)"}},
      {"taller content is cut at 160",
       platform::VStack({Text::verbatim("a").frame(10.0, 300.0)}),
       Device::width393,
       {"371", "160", "lockScreen", "rgb(0,0,0)"}},
      {"no tint: black", Text::verbatim("a"), Device::width393, {"371", "84", "lockScreen", "rgb(0,0,0)"}},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so one row's device can't carry over into the next.
    RenderOptions o = options();
    o.device = c.device;
    const Canvas canvas = canvasOf(parsed(renderLockScreenSvg(c.view, o).svg));
    EXPECT_EQ(canvas.width, c.expected.width) << c.name;
    EXPECT_EQ(canvas.height, c.expected.height) << c.name;
    EXPECT_EQ(canvas.surface, c.expected.surface) << c.name;
    EXPECT_EQ(canvas.background, c.expected.background) << c.name;
  }
}

TEST(RenderLockScreen, VariableColourWaveformGetsItsAnimation) {
  const SvgElement svg = parsed(renderLockScreenSvg(lockScreen("Standup"), options()).svg);
  const SvgElement& icon = only(svg, "data-symbol", "waveform");
  EXPECT_EQ(icon.attribute("data-effect"), "variableColor");
  EXPECT_EQ(icon.attribute("data-effect-fill"), "iterative");
  // Asserted, not merely expected, because the next line takes the first style element and needs
  // one to exist.
  ASSERT_EQ(svg.named("style").size(), 1u);
  // The rules are matched as exact text below, so even a change of spacing in the generated CSS
  // breaks this test.
  const std::string& style = svg.named("style").front()->text;
  EXPECT_TRUE(style.starts_with("@keyframes")) << style;
  // Layers light one after another.
  EXPECT_NE(style.find("path[data-layer=\"6\"]{animation-delay:0.9s}"), std::string::npos) << style;
  EXPECT_EQ(icon.named("path").size(), 7u);
  // Without an effect there is no style at all: a paused icon stands still.
  EXPECT_TRUE(parsed(renderLockScreenSvg(lockScreen("Standup", Phase::paused), options()).svg).named("style").empty());
}

TEST(RenderIsland, ExpandedIsABlackRoundedSurfaceWithItsRegions) {
  // The island is paused here, which is why the clock is the fixed "12:34" despite a render time
  // of 65 seconds, and why the button offered is the one that resumes.
  const SvgElement svg = parsed(renderExpandedIslandSvg(island(), options()).svg);
  EXPECT_EQ(svg.attribute("width"), "371");
  EXPECT_EQ(svg.attribute("data-surface"), "islandExpanded");
  const auto rounded = svg.findAll([](const SvgElement& e) { return e.name == "rect" && e.attribute("rx") == "44"; });
  // The black surface has to be the first shape with this radius, since only the front match is
  // checked for its fill.
  ASSERT_FALSE(rounded.empty());
  EXPECT_EQ(rounded.front()->attribute("fill"), "rgb(0,0,0)");
  EXPECT_TRUE(hasText(svg, "Standup"));
  EXPECT_TRUE(hasText(svg, "12:34"));
  EXPECT_TRUE(hasText(svg, "Paused"));
  EXPECT_EQ(only(svg, "data-intent", "ResumeRecordingIntent").name, "g");
  EXPECT_EQ(only(svg, "data-url", "brindlex://home").name, "g");
  // The keyline in the island's tint.
  EXPECT_FALSE(svg.withAttribute("stroke", "rgb(255,232,128)").empty());
}

// The recording's island, laid out; `tall` adds two lines below its status row.
platform::DynamicIslandExpandedContent recordingExpanded(bool tall = false) {
  platform::DynamicIslandExpandedContent content = island(Phase::recording, "Voice memo").expanded();
  if (tall) {
    // Taken by reference so that the bottom region is changed in `content` itself. The old content
    // is copied into the new stack before the assignment replaces it, so the region ends up
    // holding its former row plus two lines.
    for (auto& region : content.regions) {
      if (region.position != platform::DynamicIslandExpandedRegionPosition::bottom) continue;
      region.content =
          platform::VStack({region.content, Text::verbatim("one more line"), Text::verbatim("and another")});
    }
  }
  return content;
}

// Touching edges count as inside. The slack absorbs rounding in sums such as `x + width`, which
// could otherwise put an exactly fitting box a hair outside.
bool inside(const Rect& inner, const Rect& outer) {
  constexpr double slack = 1e-9;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// The comparisons are strict, so boxes that merely share an edge don't overlap: one ending at y =
// 82 and another starting there are apart.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(RenderIsland, ExpandedRegionsKeepToTheirOwnBoxesAtEveryTextSize) {
  // The expected heights are written as sums, from top to bottom: margin, top row, gap, bottom
  // row, margin. At size L that is 12 + 22 + 8 + 36 + 12 = 90, and at AX5 152, still below the 160
  // at which the island is cut.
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
    LayoutOptions o{.measurer = measurer};
    o.textSize = c.textSize;
    o.now = start.addingTimeInterval(65);
    const std::string name = std::string(shortName(c.textSize)) + (c.device == Device::width430 ? " 430" : " 393");
    const ExpandedIslandLayout island = layOutExpandedIsland(recordingExpanded(), geometry, o);
    EXPECT_DOUBLE_EQ(island.height, c.expectedHeight) << name;
    // The island less its margins, 16 at each side and 12 above and below. On the narrow phone the
    // width is 371 - 32 = 339.
    const Rect content{16, 12, geometry.activityWidth - 32, island.height - 24};
    // Must stop the test on failure, because the third region is indexed directly further down.
    ASSERT_EQ(island.regions.size(), 4u) << name;
    // Starting the inner loop at `i + 1` compares each pair once, six pairs for four regions.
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
    // Throws if the region draws nothing or starts with something other than a running timer,
    // which GoogleTest reports as a failure.
    const auto& clock = std::get<TimerDraw>(trailing.commands.at(0));
    EXPECT_EQ(clock.text.lines.size(), 1u) << name;
    EXPECT_EQ(clock.text.lines[0].text, "1:05") << name;
  }
}

TEST(RenderIsland, ExpandedContentTooTallIsCutAtTheIslandsMaximumInsideTheBottomBox) {
  LayoutOptions o{.measurer = measurer};
  o.textSize = ContentSizeCategory::accessibility5;
  const SurfaceGeometry geometry = surfaceGeometry(Device::width393);
  // The two added lines push the bottom region past the room that is left, so the height limit
  // decides instead of the content.
  const ExpandedIslandLayout island = layOutExpandedIsland(recordingExpanded(true), geometry, o);
  EXPECT_EQ(island.height, 160);
  const ExpandedIslandRegion& bottom = island.regions.back();
  ASSERT_EQ(bottom.position, platform::DynamicIslandExpandedRegionPosition::bottom);
  // The box starts below margin, top row and gap, at 82, and ends 12 above the island's edge: 160
  // - 12 - 82 = 66 high. The content keeps its larger natural size and only the box is held to the
  // limit.
  EXPECT_EQ(bottom.box, (Rect{16, 12 + 62 + 8, 339, 160 - 12 - 82}));
  EXPECT_GT(bottom.result.size.height, bottom.box.height);  // cut off at the box's edge
  for (const ExpandedIslandRegion& region : island.regions) {
    // Compared by address, which works because both references point into the same `regions`
    // vector.
    if (&region == &bottom) continue;
    EXPECT_FALSE(overlap(region.box, bottom.box)) << platform::name(region.position);
  }
  // Each region is drawn inside a clip of its own box.
  RenderOptions large = options();
  large.layout.textSize = ContentSizeCategory::accessibility5;
  // This island lacks the two extra lines, so its bottom region is the full 58 high and not cut to
  // 66. Its clip is picked out by y = 82, the same top edge as above.
  const SvgElement svg = parsed(
      renderExpandedIslandSvg(testing_support::island(contextOf(stateOf(Phase::recording, 754, start)), iOS17), large)
          .svg);
  const auto bottomClip = svg.findAll([](const SvgElement& e) {
    return e.name == "clipPath" && e.children.size() == 1 && e.children[0].attribute("y") == "82";
  });
  ASSERT_EQ(bottomClip.size(), 1u);
  const SvgElement& box = bottomClip.front()->children[0];
  EXPECT_EQ(box.name, "rect");
  EXPECT_EQ((std::vector{box.attribute("x"), box.attribute("width"), box.attribute("height")}),
            (std::vector<std::optional<std::string>>{"16", "339", "58"}));
}

// Whether `r` lies inside the pill `pill`, whose ends are rounded by half its height, and
// `endMargin` clear of either end.
bool insidePill(const Rect& r, Size pill, double endMargin) {
  // The pill is a straight middle with a half circle at each end, and this is the radius of those
  // circles.
  const double radius = pill.height / 2;
  if (r.x < endMargin - 1e-9 || r.x + r.width > pill.width - endMargin + 1e-9) return false;
  // Testing the four corners is enough: the pill is convex, so a rectangle whose corners lie
  // inside lies inside altogether.
  for (const double x : {r.x, r.x + r.width}) {
    for (const double y : {r.y, r.y + r.height}) {
      // The nearest point on the pill's middle axis. Between the ends it equals `x`, leaving only
      // the vertical distance. Near an end it is the circle's centre: in a pill 36.67 high a
      // corner at x = 6 is 12.335 from the centre at 18.335, so it may lie at most about 13.57
      // above or below mid-height.
      const double endX = std::clamp(x, radius, pill.width - radius);
      if (std::hypot(x - endX, y - radius) > radius + 1e-9) return false;
    }
  }
  return true;
}

TEST(RenderIsland, CompactContentStaysInItsAreaClearOfThePillsRoundedEnds) {
  // Built once for all cases, since the clock's text depends on the layout's `now` and not on the
  // view.
  const platform::DynamicIsland recording = island(Phase::recording);
  // At xxxL "1:02:05" needs 7 × 9 = 63, more than the 56 allowed. The narrow phone's area of 52.33
  // holds five characters (45), giving "1:02…"; the wide one's 62.33 is capped at 56 and holds six
  // (54), giving "1:02:…".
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
    LayoutOptions o{.measurer = measurer};
    o.textSize = c.textSize;
    o.now = start.addingTimeInterval(c.elapsed);
    const CompactIslandLayout compact =
        layOutCompactIsland(recording.compactLeading(), recording.compactTrailing(), geometry, o);
    const std::string name =
        std::string(shortName(c.textSize)) + (c.device == Device::width430 ? " 430 " : " 393 ") + c.shown;
    EXPECT_EQ(compact.size, (Size{geometry.compactIslandWidth, 36.67})) << name;
    const auto& timer = std::get<TimerDraw>(compact.trailing.result.commands.at(0));
    EXPECT_EQ(timer.text.lines.at(0).text, c.shown) << name;
    // The limit bites on the wide phone, whose area would have room for 62.33.
    EXPECT_LE(compact.trailing.result.size.width, 56) << name;
    for (const CompactIslandArea* area : {&compact.leading, &compact.trailing}) {
      // Each area keeps its 52.33 (or 62.33) at its own end of the pill, a little in from it.
      const bool isLeading = area == &compact.leading;
      EXPECT_EQ(area->box.width, geometry.compactArea.width) << name;
      // Measured from each area's own end of the pill: the leading one from its left edge, the
      // trailing one from its right. The subtraction can round, hence the tolerance.
      EXPECT_NEAR(isLeading ? area->box.x : compact.size.width - area->box.x - area->box.width,
                  geometry.compactAreaInset, 1e-9)
          << name;
      const Rect placed{area->origin.x, area->origin.y, area->result.size.width, area->result.size.height};
      EXPECT_TRUE(inside(placed, area->box)) << name << (isLeading ? " leading" : " trailing");
      for (const DrawCommand& command : area->result.commands) {
        // Draw commands are variants of different shapes. Those that carry laid-out text keep
        // their frame inside it, the others directly; the `requires` check picks the branch at
        // compile time, so a new kind of command needs a frame in one of these two places.
        Rect frame = std::visit(
            [](const auto& draw) {
              if constexpr (requires { draw.text.frame; }) {
                return draw.text.frame;
              } else {
                return draw.frame;
              }
            },
            command);
        // Frames are relative to the area's content, so they are moved to the pill's coordinates
        // before being held against its outline.
        frame.x += area->origin.x;
        frame.y += area->origin.y;
        // Inside the rounded ends and 6 points clear of them at least.
        EXPECT_TRUE(insidePill(frame, compact.size, 6)) << name << (isLeading ? " leading " : " trailing ") << frame.x
                                                        << "," << frame.y << " " << frame.width << "x" << frame.height;
      }
    }
  }
}

TEST(RenderIsland, CompactTrailingIsNeverWiderThan56) {
  // In every phase, at every text size, whatever the count: the clock is cut rather than widen
  // its end of the pill.
  for (const Phase phase : {Phase::recording, Phase::paused, Phase::interrupted, Phase::saving, Phase::saved}) {
    // No time, 59:59 just before an hour part appears, a hundred hours, and a count far beyond any
    // real recording.
    for (const double elapsed : {0.0, 3599.0, 360000.0, 1e12}) {
      for (const ContentSizeCategory textSize : {ContentSizeCategory::large, ContentSizeCategory::accessibility5}) {
        LayoutOptions o{.measurer = measurer};
        o.textSize = textSize;
        // The same count goes into the render time and the state, so the running clock and the
        // fixed one are both tested at it.
        o.now = start.addingTimeInterval(elapsed);
        const View trailing =
            testing_support::island(contextOf(stateOf(phase, elapsed, start)), iOS17).compactTrailing();
        for (const double offered : {40.0, 56.0, 230.0}) {
          // Lays out the trailing view by itself, without the compact island's areas, so the 56
          // limit has to come from the view. When only 40 is offered, the smaller number is the
          // bound; 230 is a whole pill's width and must not tempt it to grow.
          const LayoutResult result = layout(trailing, {offered, 36.67}, o);
          EXPECT_LE(result.size.width, std::min(56.0, offered))
              << brindlex::rawValue(phase) << " " << elapsed << " " << shortName(textSize) << " in " << offered;
        }
      }
    }
  }
}

TEST(RenderIsland, CompactAndMinimalUseTheirFixedSizes) {
  const SvgElement compact = parsed(renderCompactIslandSvg(island(), options()).svg);
  EXPECT_EQ((std::pair{compact.attribute("width"), compact.attribute("height")}),
            (std::pair<std::optional<std::string>, std::optional<std::string>>{"230", "36.67"}));
  EXPECT_EQ(only(compact, "data-symbol", "pause.circle.fill").name, "g");
  EXPECT_TRUE(hasText(compact, "12:34"));
  // The minimal form is a square as high as the compact pill.
  const SvgElement minimal = parsed(renderMinimalIslandSvg(island(), options()).svg);
  EXPECT_EQ((std::pair{minimal.attribute("width"), minimal.attribute("height")}),
            (std::pair<std::optional<std::string>, std::optional<std::string>>{"36.67", "36.67"}));
  EXPECT_EQ(only(minimal, "data-symbol", "pause.circle.fill").name, "g");
  RenderOptions wide = options();
  wide.device = Device::width430;
  // The 20 points gained over 230 match the two areas, each 10 wider on this phone (62.33 against
  // 52.33).
  EXPECT_EQ(parsed(renderCompactIslandSvg(island(), wide).svg).attribute("width"), "250");
}

// The start-recording widget as the extension builds it for `family`.
View startWidget(platform::WidgetFamily family) {
  // A copy, so setting the family leaves the shared environment as it was. The view is built for
  // this family, and callers must pass the same one to the renderer.
  platform::Environment environment = iOS17;
  environment.widgetFamily = family;
  return StartRecordingWidget{}.body().content(StartRecordingEntry{start}, environment);
}

TEST(RenderWidget, ContainerBackgroundFillsTheWidgetAtItsFamilysSize) {
  const SvgElement small = parsed(
      renderWidgetSvg(startWidget(platform::WidgetFamily::systemSmall), platform::WidgetFamily::systemSmall, options())
          .svg);
  const Canvas canvas = canvasOf(small);
  EXPECT_EQ((std::vector{canvas.width, canvas.height, canvas.background}),
            (std::vector<std::optional<std::string>>{"158", "158", "rgb(38,0,62)"}));
  EXPECT_EQ(small.attribute("data-family"), "systemSmall");
  const auto background = small.withAttribute("fill", "rgb(38,0,62)");
  ASSERT_FALSE(background.empty());
  // Starting at 0, 0 with the full 158 by 158 shows that the container background ignores the
  // content's margins.
  EXPECT_EQ((std::vector{background.front()->attribute("x"), background.front()->attribute("y"),
                         background.front()->attribute("width"), background.front()->attribute("height")}),
            (std::vector<std::optional<std::string>>{"0", "0", "158", "158"}));
  EXPECT_EQ(only(small, "data-url", "brindlex://record").name, "g");

  RenderOptions wide = options();
  wide.device = Device::width430;
  const SvgElement circular = parsed(renderWidgetSvg(startWidget(platform::WidgetFamily::accessoryCircular),
                                                     platform::WidgetFamily::accessoryCircular, wide)
                                         .svg);
  EXPECT_EQ((std::pair{circular.attribute("width"), circular.attribute("height")}),
            (std::pair<std::optional<std::string>, std::optional<std::string>>{"76", "76"}));
  // Goes through the general entry point with an explicit surface, where the other cases use the
  // widget shorthand.
  const SvgElement rectangular =
      parsed(renderSurfaceSvg(Surface{SurfaceKind::widget, platform::WidgetFamily::accessoryRectangular},
                              startWidget(platform::WidgetFamily::accessoryRectangular), options())
                 .svg);
  EXPECT_EQ((std::pair{rectangular.attribute("width"), rectangular.attribute("height")}),
            (std::pair<std::optional<std::string>, std::optional<std::string>>{"160", "72"}));
}

TEST(RenderWidget, LocalizedTextsAreLookedUpForTheChosenLocale) {
  platform::Bundle bundle;
  // The key is the English text itself, as the view holds it.
  bundle.tables["de"].entries["Record"] = "Aufnehmen";
  RenderOptions german = options();
  // The options only point at the bundle, so it has to outlive each render that uses them.
  german.layout.bundle = &bundle;
  german.layout.locale = platform::Locale{"de"};
  const View small = startWidget(platform::WidgetFamily::systemSmall);
  EXPECT_TRUE(hasText(parsed(renderWidgetSvg(small, platform::WidgetFamily::systemSmall, german).svg), "Aufnehmen"));
  // The same view gives both languages, so the lookup happens while rendering and not when the
  // view is built.
  EXPECT_TRUE(hasText(parsed(renderWidgetSvg(small, platform::WidgetFamily::systemSmall, options()).svg), "Record"));
}

TEST(RenderSurface, DevicesAreNamedByTheirWidth) {
  EXPECT_EQ(deviceOfWidth(393), Device::width393);
  EXPECT_EQ(deviceOfWidth(430), Device::width430);
  // Has to stop the test on success, because the error may be read only when there is no value.
  ASSERT_FALSE(deviceOfWidth(400).has_value());
  EXPECT_EQ(deviceOfWidth(400).error(), "no device 400 points wide; the host draws for 393 and 430");
}

TEST(RenderFonts, RealFontsNameTheirFamiliesAndMeasureTheText) {
  auto opened = FreeTypeMeasurer::open();
  // Without usable fonts on the machine the test is skipped with the reason, not failed; the skip
  // also returns, so the dereference below is reached only with an open measurer.
  if (!opened) GTEST_SKIP() << opened.error().message();
  RenderOptions real = options();
  real.layout.measurer = *opened;
  const SvgElement svg = parsed(renderLockScreenSvg(lockScreen("Standup"), real).svg);
  // The match is on the whole word, so the title must also fit its row uncut when measured with
  // real fonts.
  const auto title = svg.findAll([](const SvgElement& e) { return e.name == "text" && e.text == "Standup"; });
  ASSERT_EQ(title.size(), 1u);
  // Only the start is compared, leaving room for fallback families after it. A missing attribute
  // becomes an empty string and fails the check instead of throwing.
  EXPECT_TRUE(title.front()->attribute("font-family").value_or("").starts_with("DejaVu Sans"));
  EXPECT_EQ(title.front()->attribute("font-weight"), "600");  // headline is semibold
}

}  // namespace
}  // namespace brindlex::host

namespace brindlex::host {
namespace {

// A focus ring is the hit area's stroke: content taller than its surface keeps its hit area,
// and so its ring, inside the picture.
TEST(RenderLockScreen, AHitAreaStaysInsideThePictureWhenTheContentIsCutOff) {
  // The six lines together must be taller than the Lock Screen's limit of 160 for this case to
  // mean anything; keep that true if the font or the count changes.
  const View line = Text::verbatim("A line").font(platform::Font::largeTitle);
  // The link wraps the whole stack, so its hit area would naturally be as tall as the uncut
  // content.
  const View tall = platform::VStack({line, line, line, line, line, line}).widgetURL("brindlex://home");
  const SvgElement svg = parsed(renderLockScreenSvg(tall, options()).svg);
  const double height = std::stod(*svg.attribute("height"));
  const SvgElement& link = only(svg, "data-url", "brindlex://home");
  // The first rectangle in the link's group is taken as its hit area, so nothing else rectangular
  // may be drawn before it there.
  const SvgElement* area = link.findAll([](const SvgElement& e) { return e.name == "rect"; }).front();
  // Both edges matter: content that overflows can stick out above the picture, giving a negative
  // y, as well as below it.
  EXPECT_GE(std::stod(*area->attribute("y")), 0);
  EXPECT_LE(std::stod(*area->attribute("y")) + std::stod(*area->attribute("height")), height);
}

}  // namespace
}  // namespace brindlex::host
