/*
 * Builds the recording presentations from made-up states and reads the resulting view trees by
 * position, so a change in the order of children, regions or modifiers breaks these tests even if
 * the look stays the same. States go through the fixtures to a single view, to the Lock Screen or
 * to the Dynamic Island, mostly under the iOS 16 and iOS 17 environments, since the controls
 * depend on the system version. Fatal assertions guard sizes and pointers before they are used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "extension/live_activity/format_elapsed.hpp"
#include "extension/live_activity/palette.hpp"
#include "extension/live_activity/recording_controls.hpp"
#include "extension/live_activity/recording_state_icon.hpp"
#include "extension/live_activity/recording_timer_text.hpp"
#include "platform/view/custom_view.hpp"
#include "platform/view/view_dump.hpp"
#include "presentation_fixtures.hpp"
#include "tree_reading.hpp"

namespace brindlex {
namespace {

using namespace testing_support;
using platform::Date;
using platform::View;
using platform::ViewKind;

// The body's first child is the text itself, and its branch path tells which arm was taken:
// "first" for the live count, "second" for fixed text.
View timerOf(const ContentState& state) { return platform::body(RecordingTimerText{state}, iOS17); }

// The Lock Screen's status line: status text, separator, clock.
const View& statusLine(const View& lock) { return lock.children()[1].children()[1]; }

TEST(RecordingTimerText, LiveCountStartsAtRunningSinceAndIgnoresElapsed) {
  // Read once and reused, because the lower bound is compared with it exactly and a second reading
  // of the clock could differ.
  const Date now = Date::now();
  const View timer = timerOf(stateOf(Phase::recording, 100, now));
  EXPECT_EQ(branchPath(timer), "first");
  const auto* text = timer.children()[0].as<platform::TextContent>();
  ASSERT_NE(text, nullptr);
  // The text's source is a variant, so a null here means that fixed text was built instead of a
  // running timer.
  const auto* live = std::get_if<platform::TimerIntervalText>(&text->source);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->interval.lowerBound(), now);  // not now - 100: the count starts at zero
  EXPECT_EQ(live->interval.upperBound(), Date::distantFuture);
  EXPECT_EQ(live->pauseTime, std::nullopt);
  EXPECT_FALSE(live->countsDown);
  EXPECT_TRUE(live->showsHours);
}

// The live count needs both the recording phase and a start no later than the far future, which is
// the interval's upper bound. In the other cases elapsed is formatted: 100 seconds give 01:40.
TEST(RecordingTimerText, WhichBranchEachStateTakes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    Phase phase;
    double elapsed;
    std::optional<Date> runningSince;
    std::string shown;  // "live from <seconds>" or the fixed text
  };
  // The far future itself is still accepted and gives an interval with equal bounds, while one
  // second more would put the lower bound above the upper one, so the text falls back to elapsed
  // 5, "00:05". A NaN start takes the same way out, as it compares false with everything.
  const Case cases[] = {
      {"recording without a start", Phase::recording, 100, std::nullopt, "verbatim:01:40"},
      {"paused keeps its old start but stands still", Phase::paused, 100, startedAt, "verbatim:01:40"},
      {"interrupted", Phase::interrupted, 3600, startedAt, "verbatim:1:00:00"},
      {"saving", Phase::saving, 0, startedAt, "verbatim:00:00"},
      {"saved", Phase::saved, 360000, std::nullopt, "verbatim:100:00:00"},
      {"a start in the future", Phase::recording, 5, Date{800000000}, "live from 800000000"},
      {"a start at the far future itself", Phase::recording, 5, Date::distantFuture, "live from 63113904000"},
      {"a start after the far future", Phase::recording, 5, Date{Date::distantFuture.secondsSinceReferenceDate + 1},
       "verbatim:00:05"},
      {"an infinite start", Phase::recording, 5, Date{inf}, "verbatim:00:05"},
      {"a NaN start", Phase::recording, 5, Date{nan}, "verbatim:00:05"},
      {"an elapsed time that can't be told", Phase::paused, nan, startedAt, "verbatim:" + formatElapsed(nan)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const View timer = timerOf(stateOf(c.phase, c.elapsed, c.runningSince));
    const View& text = timer.children()[0];
    // A live text reads back as just "timer", which says nothing of its start, so the start is
    // taken from the interval and put into the same form as the table's expectations.
    std::string shown = textSource(text);
    if (shown == "timer") {
      EXPECT_EQ(branchPath(timer), "first");
      const auto& live = std::get<platform::TimerIntervalText>(text.as<platform::TextContent>()->source);
      const double start = live.interval.lowerBound().secondsSinceReferenceDate;
      // The cast drops any fraction and avoids the decimals that to_string gives a double:
      // 800000000 reads "live from 800000000".
      shown = "live from " + std::to_string(static_cast<long long>(start));
    } else {
      EXPECT_EQ(branchPath(timer), "second");
    }
    EXPECT_EQ(shown, c.shown);
    // It sets no font, colour or digit style of its own.
    EXPECT_TRUE(timer.modifiers().empty());
    EXPECT_TRUE(text.modifiers().empty());
  }
}

// Two conditions must hold together for the controls to exist: iOS 17 or later, and a phase that
// can still be paused, resumed or stopped. Saving and saved fail the second on every system.
TEST(RecordingControls, AbsentBefore17AndWhileSavingOrSaved) {
  for (const Phase phase : allPhases) {
    SCOPED_TRACE(static_cast<int>(phase));
    const ContentState state = stateOf(phase);
    EXPECT_FALSE(RecordingControls{state}.body(iOS16).has_value());
    const bool controllable = phase == Phase::recording || phase == Phase::paused || phase == Phase::interrupted;
    EXPECT_EQ(RecordingControls{state}.body(iOS17).has_value(), controllable);
    // Absent, the Lock Screen's trailing slot is the empty view, which takes no space.
    for (const auto* environment : {&iOS16, &iOS17}) {
      // Child 3 is the trailing slot and child 2 the spacer before it. The spacer keeps its
      // minimum of 8 whether or not controls follow, so the number of children stays the same and
      // the indices hold in each case.
      const View lock = lockScreen(contextOf(state), *environment);
      const bool shown = controllable && environment == &iOS17;
      EXPECT_EQ(lock.children()[3].kind(), shown ? ViewKind::anyView : ViewKind::empty);
      EXPECT_EQ(lock.children()[2].as<platform::SpacerContent>()->minLength, 8);
    }
  }
  // A newer minor version still counts as 17.0 or later, an older one doesn't.
  EXPECT_TRUE(RecordingControls{stateOf(Phase::recording)}.body(environmentOn(17, 4)).has_value());
  EXPECT_FALSE(RecordingControls{stateOf(Phase::recording)}.body(environmentOn(16, 1)).has_value());
}

// Interrupted is left out because its controls are compared equal to the paused ones further down.
TEST(RecordingControls, EveryButtonIsA36PointDiscBehindItsSymbol) {
  for (const Phase phase : {Phase::recording, Phase::paused}) {
    const View row = platform::body(RecordingControls{stateOf(phase)}, iOS17);
    const std::vector<View> buttons = ofKind(row, ViewKind::button);
    ASSERT_EQ(buttons.size(), 2u);
    for (const View& button : buttons) {
      // The frame belongs to the label inside the button, the disc to the button around it. The
      // label must carry the frame and nothing else, since it is what gives the disc its size of
      // 36 by 36.
      const View& label = button.as<platform::ButtonContent>()->label;
      ASSERT_EQ(label.modifiers().size(), 1u);
      const auto* frame = label.modifiers()[0].as<platform::FixedFrameModifier>();
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->width, 36);
      EXPECT_EQ(frame->height, 36);
      EXPECT_EQ(frame->alignment, platform::Alignment::center);
      const auto* background = modifierOf<platform::BackgroundModifier>(button);
      ASSERT_NE(background, nullptr);
      EXPECT_EQ(background->alignment, platform::Alignment::center);
      const auto* circle = background->content.as<platform::CircleContent>();
      ASSERT_NE(circle, nullptr);
      EXPECT_EQ(circle->fillStyle, platform::FillStyle{});
      EXPECT_TRUE(background->content.modifiers().empty());  // it takes the label's frame
    }
  }
}

// Whole button views are compared, so symbol, colours and intent must all match. The states given
// here also differ in elapsed time and detail, which shows that neither changes the stop button.
TEST(RecordingControls, StopIsTheSameTrailingButtonWheneverThereAreButtons) {
  const View recording = platform::body(RecordingControls{stateOf(Phase::recording)}, iOS17);
  const std::vector<View> stopFromRecording = ofKind(recording, ViewKind::button);
  for (const Phase phase : {Phase::paused, Phase::interrupted}) {
    const View row = platform::body(RecordingControls{stateOf(phase, 1, std::nullopt, "Call")}, iOS17);
    const std::vector<View> buttons = ofKind(row, ViewKind::button);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1], stopFromRecording[1]);
  }
}

// The leading button sits two levels down, in the first child of the row's only inspected child.
// Pause and resume come from opposite arms of one condition there, so the two trees differ in
// their branch as well as in their content.
TEST(RecordingControls, PauseToResumeIsAChangeOfBranch) {
  const View recording = platform::body(RecordingControls{stateOf(Phase::recording)}, iOS17);
  const View paused = platform::body(RecordingControls{stateOf(Phase::paused)}, iOS17);
  const View& recordingFirst = recording.children()[0].children()[0];
  const View& pausedFirst = paused.children()[0].children()[0];
  EXPECT_EQ(branchPath(recordingFirst), "first");
  EXPECT_EQ(branchPath(pausedFirst), "second");
  EXPECT_NE(recordingFirst, pausedFirst);
}

// Equality and the dumped text are checked side by side, so a difference that only one of them can
// see still fails the test.
TEST(PausedAndInterrupted, GiveIdenticalViews) {
  for (const auto* environment : {&iOS16, &iOS17}) {
    const View pausedIcon = platform::body(RecordingStateIcon{Phase::paused}, *environment);
    const View interruptedIcon = platform::body(RecordingStateIcon{Phase::interrupted}, *environment);
    EXPECT_EQ(pausedIcon, interruptedIcon);
    EXPECT_EQ(platform::dump(pausedIcon), platform::dump(interruptedIcon));

    // The detail doesn't reach the buttons.
    const View pausedControls = platform::body(RecordingControls{stateOf(Phase::paused)}, *environment);
    // The detail is given to the controls alone. Whole presentations are compared without one,
    // because the status line shows an interrupted recording's detail in place of the usual status
    // text.
    const View interruptedControls =
        platform::body(RecordingControls{stateOf(Phase::interrupted, 754, startedAt, "Call")}, *environment);
    EXPECT_EQ(pausedControls, interruptedControls);
    EXPECT_EQ(platform::dump(pausedControls), platform::dump(interruptedControls));

    // Without a detail, whole presentations agree.
    const Context paused = contextOf(stateOf(Phase::paused));
    const Context interrupted = contextOf(stateOf(Phase::interrupted));
    EXPECT_EQ(lockScreen(paused, *environment), lockScreen(interrupted, *environment));
    EXPECT_EQ(platform::dump(lockScreen(paused, *environment)), platform::dump(lockScreen(interrupted, *environment)));
    EXPECT_EQ(island(paused, *environment), island(interrupted, *environment));
    EXPECT_EQ(platform::dump(island(paused, *environment)), platform::dump(island(interrupted, *environment)));
  }
  // Unlike a change to recording.
  EXPECT_NE(platform::body(RecordingStateIcon{Phase::paused}, iOS17),
            platform::body(RecordingStateIcon{Phase::recording}, iOS17));
}

// "Recording" as a title and "Paused" as a detail would come out in German if they were looked up
// as keys. The "verbatim:" prefix proves that they weren't, while the dot keeps its "key:" prefix.
TEST(Texts, TitleAndStatusAreShownAsTheyAreWhileTheSeparatorIsAKey) {
  // A title and a detail that are keys of the string table, in a locale that translates them.
  const platform::Environment german = environmentOn(17, 0, "de");
  {
    const View lock = lockScreen(contextOf(stateOf(Phase::recording), "Recording"), german);
    EXPECT_EQ(textSource(lock.children()[1].children()[0]), "verbatim:Recording");
    // The status text is computed for the environment's locale, then shown as it is.
    EXPECT_EQ(textSource(statusLine(lock).children()[0]), "verbatim:Aufnahme läuft");
    EXPECT_EQ(textSource(statusLine(lock).children()[1]), "key:\u00B7");
    const platform::DynamicIsland built = island(contextOf(stateOf(Phase::recording), "Recording"), german);
    // Region 1 of the expanded island holds the title, and region 3 holds the status text as its
    // first child. The test below relies on the same order.
    EXPECT_EQ(textSource(built.expanded().regions[1].content), "verbatim:Recording");
    EXPECT_EQ(textSource(built.expanded().regions[3].content.children()[0]), "verbatim:Aufnahme läuft");
  }
  {
    // An interrupted recording's status line: the detail, the dot, the clock.
    const View lock = lockScreen(contextOf(stateOf(Phase::interrupted, 754, startedAt, "Paused")), german);
    EXPECT_EQ(textSource(statusLine(lock).children()[0]), "verbatim:Paused");
    EXPECT_EQ(textSource(statusLine(lock).children()[1]), "key:\u00B7");
    // The clock is a view of its own, so its text lies one level deeper than its two neighbours.
    // 754 seconds are 12 minutes (720) and 34 seconds.
    EXPECT_EQ(textSource(statusLine(lock).children()[2].children()[0]), "verbatim:12:34");
  }
}

// An empty title still yields a text view, with nothing after the prefix. No placeholder takes its
// place and the node isn't dropped, so the positions of its siblings don't shift.
TEST(Texts, AnEmptyTitleIsPassedUnchanged) {
  const ContentState state = stateOf(Phase::recording);
  const View lock = lockScreen(contextOf(state, ""), iOS17);
  EXPECT_EQ(textSource(lock.children()[1].children()[0]), "verbatim:");
  const platform::DynamicIsland untitled = island(contextOf(state, ""), iOS17);
  const platform::DynamicIsland titled = island(contextOf(state, "Morning walk"), iOS17);
  EXPECT_EQ(textSource(untitled.expanded().regions[1].content), "verbatim:");
  // The other regions are unchanged.
  for (const std::size_t region : {0u, 2u, 3u}) {
    // Region 1 is skipped, being the one that holds the title.
    EXPECT_EQ(untitled.expanded().regions[region], titled.expanded().regions[region]);
  }
}

// How wide the compact trailing clock is laid out is checked where it is laid out: tests/host/render.

TEST(Settings, TheSameInEveryPhaseWithOrWithoutOptionalFields) {
  // Each phase runs through eight combinations: with and without a start, with and without a
  // detail, on both systems. Settings placed inside a branch for one phase or one optional field
  // would go missing in some of them.
  for (const Phase phase : allPhases) {
    for (const auto& runningSince : {std::optional<Date>{}, std::optional<Date>{startedAt}}) {
      for (const auto& detail : {std::optional<std::string>{}, std::optional<std::string>{"Call"}}) {
        for (const auto* environment : {&iOS16, &iOS17}) {
          const Context context = contextOf(stateOf(phase, 754, runningSince, detail));
          const View lock = lockScreen(context, *environment);
          const auto modifiers = lock.modifiers();
          // The modifiers are read by index below, so their number and order are part of what is
          // checked. The first of the four isn't examined here.
          ASSERT_EQ(modifiers.size(), 4u);
          EXPECT_EQ(modifiers[1].as<platform::WidgetURLModifier>()->url.absoluteString(), "brindlex://home");
          EXPECT_EQ(modifiers[2].as<platform::ActivityBackgroundTintModifier>()->color, backgroundPurple());
          EXPECT_EQ(modifiers[3].as<platform::ActivitySystemActionForegroundColorModifier>()->color,
                    platform::Color::white);
          const platform::DynamicIsland built = island(context, *environment);
          // The optional must hold a URL before the next line dereferences it, so this one stops
          // the test on failure.
          ASSERT_TRUE(built.url().has_value());
          EXPECT_EQ(built.url()->absoluteString(), "brindlex://home");
          EXPECT_EQ(built.keylineTint(), accentYellow());
        }
      }
    }
  }
}

}  // namespace
}  // namespace brindlex
