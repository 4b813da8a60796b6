#include "host/render/phone_surfaces_svg.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "extension/model/phase.hpp"
#include "extension/start_widget/start_recording_entry.hpp"
#include "extension/start_widget/start_recording_widget.hpp"
#include "host/hosting/hosted_extension.hpp"
#include "host/render/surface_svg.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "platform/view/view_dump.hpp"
#include "tests/extension/live_activity/presentation_fixtures.hpp"
#include "tests/support/svg_document.hpp"
#include "tests/support/svg_expectations.hpp"

namespace brindlex::host {
namespace {

using testing_support::contextOf;
using testing_support::hasText;
using testing_support::iOS17;
using testing_support::only;
using testing_support::parsed;
using testing_support::stateOf;
using testing_support::SvgElement;

const FixedAdvanceMeasurer measurer;
// The whole-second value reappears as text: the drawings carry data-timer-start="1700000000", so
// changing it here means changing those expectations too.
const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);

// Now is pinned to 65 seconds after the start, 1'700'000'065, so the drawings are made for a
// recording already under way, at the same moment on each run.
RenderOptions options(Device device = Device::width393) {
  return RenderOptions{.layout = {.measurer = measurer, .now = start.addingTimeInterval(65)}, .device = device};
}

platform::View lockScreen(Phase phase = Phase::recording) {
  return testing_support::lockScreen(contextOf(stateOf(phase, 754, start), "Standup"), iOS17);
}

platform::DynamicIsland island(Phase phase = Phase::recording) {
  return testing_support::island(contextOf(stateOf(phase, 754, start), "Standup"), iOS17);
}

// The family is set on a copy of iOS17, which leaves the shared environment as it was for the
// other helpers.
platform::View smallWidget() {
  platform::Environment environment = iOS17;
  environment.widgetFamily = platform::WidgetFamily::systemSmall;
  return StartRecordingWidget{}.body().content(StartRecordingEntry{start}, environment);
}

OtherAppActivity standIn(double relevance = 0) {
  OtherAppActivity activity = otherAppActivities().front();
  activity.relevanceScore = relevance;
  return activity;
}

TEST(PhoneEnvironment, TheLuminanceReducedFlagReachesTheViewsWhichBuildAsWithoutIt) {
  DrawingSettings settings;
  EXPECT_FALSE(HostedExtension::environment(settings).isLuminanceReduced);
  settings.luminanceReduced = true;
  const platform::Environment dimmed = HostedExtension::environment(settings);
  EXPECT_TRUE(dimmed.isLuminanceReduced);
  // lit is a copy of dimmed that differs in this one flag, so a difference between the two dumps
  // could come from nothing else.
  for (const Phase phase : {Phase::recording, Phase::paused, Phase::saved}) {
    const auto context = contextOf(stateOf(phase, 754, start));
    platform::Environment lit = dimmed;
    lit.isLuminanceReduced = false;
    EXPECT_EQ(platform::dump(testing_support::lockScreen(context, dimmed)),
              platform::dump(testing_support::lockScreen(context, lit)));
  }
}

TEST(PhoneIsland, TwoActivitiesShowTheirMinimalPresentationsAttachedAndDetached) {
  const platform::DynamicIsland ours = island(Phase::paused);
  const OtherAppActivity other = standIn();
  struct Case {
    IslandActivity attached, detached;
    const char* attachedId;
    const char* detachedId;
    const char* surface;
  };
  // The same two activities with their places swapped. The surface name follows where ours sits:
  // attached in the first case, detached in the second, whatever the other app does.
  for (const Case& c : {Case{&ours, &other, "brindlex", "a", "islandMinimalAttached"},
                        Case{&other, &ours, "a", "brindlex", "islandMinimalDetached"}}) {
    const SvgElement svg = parsed(renderIslandMinimalsSvg(c.attached, c.detached, options()).svg);
    EXPECT_EQ(svg.attribute("data-surface"), c.surface);
    EXPECT_EQ(svg.attribute("data-attached"), c.attachedId);
    EXPECT_EQ(svg.attribute("data-detached"), c.detachedId);
    // The pill (minimal, then the camera's 125.34) and the circle 6 points from it.
    EXPECT_EQ(svg.attribute("width"), "204.68");
    // The width checked above adds up as 36.67 + 125.34 + 6 + 36.67 = 204.68: each minimal part is
    // as wide as the island is high.
    EXPECT_EQ(svg.attribute("height"), "36.67");
    // Each part opens its own app; ours is its own minimal presentation, drawn as alone.
    EXPECT_EQ(only(svg, "data-activity", "brindlex").withAttribute("data-url", "brindlex://home").size(), 1u);
    EXPECT_EQ(only(svg, "data-activity", "a").withAttribute("data-url", "standin-a://activity").size(), 1u);
    EXPECT_TRUE(hasText(only(svg, "data-activity", "a"), "A"));
    const SvgElement& symbol = only(only(svg, "data-activity", "brindlex"), "data-symbol", "pause.circle.fill");
    const SvgElement alone = parsed(renderMinimalIslandSvg(ours, options()).svg);
    // All attributes must match, not just the symbol's name. Whatever moves the part to its place
    // in the pair therefore has to sit on an element around the symbol, not on the symbol itself.
    EXPECT_EQ(symbol.attributes, only(alone, "data-symbol", "pause.circle.fill").attributes);
  }
}

TEST(PhoneIsland, AStandInRunningAloneFillsTheCompactPillsLeadingArea) {
  const SvgElement svg = parsed(renderOtherAppCompactSvg(standIn(), options(Device::width430)).svg);
  // The camera's 125.34 with 62.33 on either side makes 250.
  EXPECT_EQ(svg.attribute("width"), "250");
  EXPECT_EQ(svg.attribute("data-activity"), "a");
  EXPECT_EQ(svg.withAttribute("data-url", "standin-a://activity").size(), 1u);
  const auto badges = svg.named("circle");
  ASSERT_EQ(badges.size(), 1u);
  EXPECT_EQ(badges.front()->attribute("cx"), "37.16");  // the inset 6, then half the 62.33 area
}

TEST(PhoneLockScreen, AStandInIsAPlainLabelledCardWithItsRelevance) {
  const SvgElement svg = parsed(renderOtherAppLockScreenSvg(standIn(12.5), options()).svg);
  EXPECT_EQ(svg.attribute("width"), "371");
  EXPECT_EQ(svg.attribute("height"), "84");
  EXPECT_TRUE(hasText(svg, "Stand-in app A"));
  EXPECT_TRUE(hasText(svg, "Stand-in \u00b7 relevance 12.5"));
  const auto link = svg.withAttribute("data-url", "standin-a://activity");
  ASSERT_EQ(link.size(), 1u);
  // The spoken name is on the link's first rect, not on the link element, and repeats the
  // relevance that the card shows.
  EXPECT_EQ(link.front()->named("rect").front()->attribute("aria-label"),
            "Stand-in app A, stand-in Live Activity, relevance 12.5");
}

TEST(PhoneStandBy, FullScreenIsTheLockScreenAtTwiceItsSizeOnItsTintReachingTheEdges) {
  struct Case {
    Device device;
    StandByLight light;
    const char* width;
    const char* height;
    const char* offset;
  };
  // The offset centres the doubled drawing. On the 852 by 393 screen a 371 by 84 Lock Screen
  // becomes 742 by 168, leaving (852 - 742) / 2 = 55 and (393 - 168) / 2 = 112.5. Night repeats
  // the day's numbers because the light must not move anything.
  const Case cases[] = {
      {Device::width393, StandByLight::day, "852", "393", "translate(55 112.5) scale(2)"},
      {Device::width393, StandByLight::night, "852", "393", "translate(55 112.5) scale(2)"},
      {Device::width430, StandByLight::day, "932", "430", "translate(58 131) scale(2)"},
  };
  for (const Case& c : cases) {
    const SvgElement svg = parsed(renderStandByFullScreenSvg(lockScreen(), c.light, options(c.device)).svg);
    EXPECT_EQ(svg.attribute("data-surface"), "standByFullScreen");
    EXPECT_EQ(svg.attribute("width"), c.width);
    EXPECT_EQ(svg.attribute("height"), c.height);
    EXPECT_EQ(svg.attribute("data-light"), c.light == StandByLight::night ? "night" : "day");
    // Looks for a rect as large as the whole surface, since the tint has to cover the margins
    // around the centred drawing as well.
    const auto screen = svg.findAll([&](const SvgElement& e) {
      return e.name == "rect" && e.attribute("width") == c.width && e.attribute("height") == c.height;
    });
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen.front()->attribute("fill"), "rgb(38,0,62)");
    EXPECT_EQ(svg.withAttribute("transform", c.offset).size(), 1u) << c.offset;
    // The timer still counts, and the buttons still run their intents.
    EXPECT_EQ(svg.withAttribute("data-timer-start", "1700000000").size(), 1u);
    EXPECT_EQ(svg.withAttribute("data-intent", "PauseRecordingIntent").size(), 1u);
    // At night everything is seen through one red filter; by day through none.
    const auto filters = svg.named("feColorMatrix");
    EXPECT_EQ(filters.size(), c.light == StandByLight::night ? 1u : 0u);
    if (!filters.empty()) {
      // The first row weighs red, green and blue into the red output, and the weights sum to 1, so
      // white becomes full red. The green and blue rows are zero, and the last row keeps alpha.
      EXPECT_EQ(filters.front()->attribute("values"), "0.21 0.72 0.07 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0");
    }
  }
}

TEST(PhoneStandBy, WithWidgetsTheActivityTakesASmallSpaceAtTheTop) {
  const platform::DynamicIsland ours = island();
  const SvgElement svg = parsed(renderStandByWidgetsSvg(&ours, smallWidget(), StandByLight::day, options()).svg);
  EXPECT_EQ(svg.attribute("data-surface"), "standBySmall");
  // island() records by default, hence the animated waveform; a paused one would show
  // pause.circle.fill.
  EXPECT_EQ(only(only(svg, "data-activity", "brindlex"), "data-symbol", "waveform").attribute("data-effect"),
            "variableColor");
  EXPECT_EQ(svg.withAttribute("data-url", "brindlex://home").size(), 1u);
  EXPECT_EQ(svg.withAttribute("data-url", "brindlex://record").size(), 1u);
  EXPECT_TRUE(hasText(svg, "Another widget"));
  // Small widgets at twice their size, below the activity's space (12 + 36.67 + 12).
  const auto scaled =
      svg.findAll([](const SvgElement& e) { return e.attribute("transform").value_or("").ends_with("scale(2)"); });
  ASSERT_EQ(scaled.size(), 2u);
  // The activity's space ends at 60.67, so a top edge at 62.83 clears it.
  EXPECT_EQ(scaled.front()->attribute("transform"), "translate(55 62.83) scale(2)");
  // Without an activity only the widgets show.
  const SvgElement none = parsed(renderStandByWidgetsSvg(nullptr, smallWidget(), StandByLight::night, options()).svg);
  EXPECT_TRUE(none.withAttribute("data-url", "brindlex://home").empty());
  // The night filter belongs to the whole surface and is there without an activity too.
  EXPECT_EQ(none.named("feColorMatrix").size(), 1u);
}

TEST(PhoneAlwaysOn, TheLockScreenIsDimmedOnBlackItsTimerStillCounting) {
  const SvgElement svg = parsed(renderAlwaysOnLockScreenSvg(lockScreen(), options()).svg);
  EXPECT_EQ(svg.attribute("data-surface"), "alwaysOnLockScreen");
  EXPECT_EQ(svg.attribute("data-luminance-reduced"), "true");
  EXPECT_EQ(svg.attribute("width"), "371");
  EXPECT_EQ(svg.withAttribute("opacity", "0.5").size(), 1u);
  EXPECT_EQ(svg.withAttribute("data-timer-start", "1700000000").size(), 1u);
  // The presentation inside is the Lock Screen's own drawing, on its tint.
  const auto& dimmed = *svg.withAttribute("opacity", "0.5").front();
  // Rects with rounded corners are skipped, which leaves the square-cornered background to come
  // first.
  const auto shapes = dimmed.findAll([](const SvgElement& e) { return e.name == "rect" && !e.attribute("rx"); });
  ASSERT_FALSE(shapes.empty());
  // The tint keeps its full colour value, the same as in StandBy: the dimming comes from the
  // group's opacity alone.
  EXPECT_EQ(shapes.front()->attribute("fill"), "rgb(38,0,62)");
}

}  // namespace
}  // namespace brindlex::host
