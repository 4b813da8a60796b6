/*
 * Drives the recorder's state machine through steps at fixed times and compares the stage, the
 * time kept, the timer's start and the detail it ends up with. A table replays whole sequences,
 * each on a fresh recorder, and looks at the state after the last step; the tests below it follow
 * one recorder along and look between steps. The time is kept in two parts: elapsed holds the runs
 * that are over, and runningSince is set back by that much, so that now minus runningSince is the
 * full count. Each step acts on the state the previous one left, so the order of steps is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/simulator/recorder_model.hpp"

namespace {

using brindlex::host::RecorderModel;
using brindlex::host::RecorderStep;
using platform::Date;
using Stage = RecorderModel::Stage;

// Times within a case need not rise: one row pauses at 90 after a start at 100 and expects 0
// seconds, not −10.
struct Step {
  RecorderStep step;
  double at;  // seconds since the reference date
};

// The rows fill these fields by position, so a field added or moved here shifts the meaning of
// each row. Optional fields are written as {} where nothing is expected.
struct RecorderCase {
  std::string name;
  std::vector<Step> steps;
  Stage stage;
  // Leaves out the run in progress: after start 100, interrupt 110 and resume 150 it is still 10,
  // however long the new run lasts.
  double elapsed;
  // Empty outside recording. On resume it is the time of the step less the time kept: 150 − 10 =
  // 140.
  std::optional<double> runningSince;
  // Expected only in rows that end interrupted; leaving that stage, by a resume, a stop or the
  // call's end, must clear it.
  std::optional<std::string> detail;
  // The last step's outcome: empty when it applied.
  std::string lastIgnored;
};

using enum RecorderStep;

// Times are fixed: the recorder reads no clock of its own.
// A table: one row a line, columns aligned.
// clang-format off
const std::vector<RecorderCase> recorderCases{
    {"start", {{start, 100}}, Stage::recording, 0, 100, {}, ""},
    {"pause keeps the count reached", {{start, 100}, {pause, 130}}, Stage::paused, 30, {}, {}, ""},
    // The live count starts at runningSince: 170 + 30 seconds of earlier time = 200, now.
    {"resume puts runningSince back by the time kept", {{start, 100}, {pause, 130}, {resume, 200}}, Stage::recording,
     30, 170, {}, ""},
    {"a second pause adds the second run",
     {{start, 100}, {pause, 130}, {resume, 200}, {pause, 215.5}},
     Stage::paused, 45.5, {}, {}, ""},
    {"a call interrupts a recording", {{start, 100}, {interrupt, 110}}, Stage::interrupted, 10, {}, "On a call", ""},
    {"a call interrupts a paused recording without changing its time",
     {{start, 100}, {pause, 104}, {interrupt, 150}},
     Stage::interrupted, 4, {}, "On a call", ""},
    {"the call's end leaves the recording paused",
     {{start, 100}, {interrupt, 110}, {endInterruption, 150}},
     Stage::paused, 10, {}, {}, ""},
    {"resume during the call records again from the time kept",
     {{start, 100}, {interrupt, 110}, {resume, 150}},
     Stage::recording, 10, 140, {}, ""},
    {"stop while recording freezes the time and saves", {{start, 100}, {stop, 160}}, Stage::saving, 60, {}, {}, ""},
    {"stop while paused keeps the paused time", {{start, 100}, {pause, 120}, {stop, 500}}, Stage::saving, 20, {}, {},
     ""},
    {"stop while interrupted drops the detail", {{start, 100}, {interrupt, 105}, {stop, 110}}, Stage::saving, 5, {},
     {}, ""},
    {"saving ends saved", {{start, 100}, {stop, 160}, {finishSaving, 161}}, Stage::saved, 60, {}, {}, ""},
    {"a saved recording makes way for a new one",
     {{start, 100}, {stop, 160}, {finishSaving, 161}, {start, 300}},
     Stage::recording, 0, 300, {}, ""},
    {"a clock that goes back leaves no negative time", {{start, 100}, {pause, 90}}, Stage::paused, 0, {}, {}, ""},

    // Steps that don't apply change nothing.
    {"pause while paused", {{start, 100}, {pause, 130}, {pause, 140}}, Stage::paused, 30, {}, {},
     "pause ignored while paused"},
    {"resume while recording", {{start, 100}, {resume, 130}}, Stage::recording, 0, 100, {},
     "resume ignored while recording"},
    {"start while recording keeps the recording", {{start, 100}, {start, 130}}, Stage::recording, 0, 100, {},
     "start ignored while recording"},
    {"start while saving", {{start, 100}, {stop, 110}, {start, 111}}, Stage::saving, 10, {}, {},
     "start ignored while saving"},
    {"stop while saving", {{start, 100}, {stop, 110}, {stop, 111}}, Stage::saving, 10, {}, {},
     "stop ignored while saving"},
    {"stop once saved", {{start, 100}, {stop, 110}, {finishSaving, 111}, {stop, 112}}, Stage::saved, 10, {}, {},
     "stop ignored while saved"},
    {"pause while interrupted", {{start, 100}, {interrupt, 110}, {pause, 120}}, Stage::interrupted, 10, {},
     "On a call", "pause ignored while interrupted"},
    {"interrupt while saving", {{start, 100}, {stop, 110}, {interrupt, 120}}, Stage::saving, 10, {}, {},
     "interrupt ignored while saving"},
    {"endInterruption without a call", {{start, 100}, {endInterruption, 120}}, Stage::recording, 0, 100, {},
     "endInterruption ignored while recording"},
    {"finishSaving while recording", {{start, 100}, {finishSaving, 120}}, Stage::recording, 0, 100, {},
     "finishSaving ignored while recording"},
    {"pause before any recording", {{pause, 100}}, Stage::idle, 0, {}, {}, "pause ignored while idle"},
    {"stop before any recording", {{stop, 100}}, Stage::idle, 0, {}, {}, "stop ignored while idle"},
};
// clang-format on

TEST(RecorderModel, CommandSequencesGiveTheirPhasesAndTimes) {
  for (const RecorderCase& testCase : recorderCases) {
    SCOPED_TRACE(testCase.name);
    RecorderModel recorder;
    // Overwritten by each step, so only the last outcome is compared. An earlier step that was
    // wrongly ignored shows up through the final stage and times instead.
    RecorderModel::Outcome last;
    // Each step is handed the detail, not just interrupt. A pause or stop that stored it would
    // fail the rows that expect none.
    for (const Step& step : testCase.steps) last = recorder.apply(step.step, Date{step.at}, "On a call");
    EXPECT_EQ(recorder.stage, testCase.stage) << name(recorder.stage);
    // For the row with two pauses this is 30 from the first run (130 − 100) plus 15.5 from the
    // second (215.5 − 200), so 45.5.
    EXPECT_DOUBLE_EQ(recorder.elapsed, testCase.elapsed);
    // The seconds become a Date only when the row gives some; otherwise the recorder's value must
    // be empty too, which catches a timer start left behind by a pause or a stop.
    EXPECT_EQ(recorder.runningSince,
              testCase.runningSince ? std::optional<Date>(Date{*testCase.runningSince}) : std::nullopt);
    EXPECT_EQ(recorder.detail, testCase.detail);
    // One field of the row drives both checks: an empty text asks for an applied step with no
    // reason, any other text for an ignored step with just that reason.
    EXPECT_EQ(last.applied, testCase.lastIgnored.empty());
    EXPECT_EQ(last.reason, testCase.lastIgnored);
  }
}

// Asks for the count at moments between steps, which the table can't do. While recording,
// elapsedAt grows with the time it is given; while paused it returns the time kept, whatever the
// time.
TEST(RecorderModel, TheLiveCountCarriesOnAcrossPauseAndResume) {
  RecorderModel recorder;
  recorder.apply(RecorderStep::start, Date{1000});
  EXPECT_DOUBLE_EQ(recorder.elapsedAt(Date{1012}), 12);
  recorder.apply(RecorderStep::pause, Date{1012});
  EXPECT_DOUBLE_EQ(recorder.elapsedAt(Date{5000}), 12);  // frozen while paused
  recorder.apply(RecorderStep::resume, Date{5000});
  // What a host's live timer shows, now − runningSince, goes on from 12, not from 0.
  EXPECT_DOUBLE_EQ(Date{5000}.timeIntervalSince(*recorder.runningSince), 12);
  // The resume at 5000 put runningSince at 4988, so 5003 gives 15: 12 kept and 3 new. The 3988
  // seconds spent paused don't count.
  EXPECT_DOUBLE_EQ(recorder.elapsedAt(Date{5003}), 15);
}

TEST(RecorderModel, ContentStatesCarryTheTimerStartOnlyWhileRecordingAndTheDetailOnlyWhileInterrupted) {
  RecorderModel recorder;
  // Before the first start there is nothing to show, so there is no state at all rather than an
  // idle one.
  EXPECT_EQ(recorder.contentState(), std::nullopt);

  struct Expected {
    RecorderStep step;
    double at;
    const char* phase;
    double elapsed;
    std::optional<double> runningSince;
    std::optional<std::string> detail;
  };
  // One recorder runs through all the rows, so each builds on those above it and changing a time
  // shifts the numbers below. The interrupt at 25 keeps 25 − 10 = 15, the resume at 40 gives 40 −
  // 15 = 25 as the timer's start, and the pause at 50 keeps 50 − 25 = 25, which stop and
  // finishSaving leave as it is.
  const std::vector<Expected> sequence{
      {RecorderStep::start, 10, "recording", 0, 10, {}},
      {RecorderStep::interrupt, 25, "interrupted", 15, {}, "On a call"},
      {RecorderStep::resume, 40, "recording", 15, 25, {}},
      {RecorderStep::pause, 50, "paused", 25, {}, {}},
      {RecorderStep::stop, 60, "saving", 25, {}, {}},
      {RecorderStep::finishSaving, 61, "saved", 25, {}, {}},
  };
  for (const Expected& expected : sequence) {
    SCOPED_TRACE(expected.phase);
    recorder.apply(expected.step, Date{expected.at}, "On a call");
    const auto state = recorder.contentState();
    // Ends the test here, since the checks below read through the optional.
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(name(state->phase), expected.phase);
    EXPECT_DOUBLE_EQ(state->elapsed, expected.elapsed);
    EXPECT_EQ(state->runningSince,
              expected.runningSince ? std::optional<Date>(Date{*expected.runningSince}) : std::nullopt);
    EXPECT_EQ(state->detail, expected.detail);
  }
}

// An empty detail is stored as none, not as an empty string. The stage is checked as well, to show
// that the interruption itself still applied.
TEST(RecorderModel, AnInterruptionWithoutDetailHasNone) {
  RecorderModel recorder;
  recorder.apply(RecorderStep::start, Date{0});
  recorder.apply(RecorderStep::interrupt, Date{1}, "");
  EXPECT_EQ(recorder.stage, Stage::interrupted);
  EXPECT_EQ(recorder.detail, std::nullopt);
}

}  // namespace
