/*
 * Keeps the recorder's stage and its count of seconds, and converts them to and from the state the
 * Live Activity shows. `apply` is the state machine: each case tests the stage before it touches
 * anything, so an ignored step leaves the model as it was. `contentState` publishes the model,
 * while `following` and `ended` build a fresh one from a published state. The count is either
 * fixed in `elapsed` or runs from `runningSince`, and `elapsedAt` reads whichever applies.
 */
#include "host/simulator/recorder_model.hpp"

#include <algorithm>
#include <cmath>

namespace brindlex::host {

namespace {

using Stage = RecorderModel::Stage;

RecorderModel::Outcome applied() { return {true, {}}; }

RecorderModel::Outcome ignored(RecorderStep step, Stage stage) {
  std::string reason(name(step));
  reason += " ignored while ";
  reason += name(stage);
  return {false, std::move(reason)};
}

// A clock that goes back must not leave a negative count behind.
double countFrom(platform::Date since, platform::Date now) { return std::max(0.0, now.timeIntervalSince(since)); }

}  // namespace

std::string_view name(RecorderStep step) noexcept {
  switch (step) {
    case RecorderStep::start: return "start";
    case RecorderStep::pause: return "pause";
    case RecorderStep::resume: return "resume";
    case RecorderStep::stop: return "stop";
    case RecorderStep::interrupt: return "interrupt";
    case RecorderStep::endInterruption: return "endInterruption";
    case RecorderStep::finishSaving: return "finishSaving";
  }
  // Reached only by a value that is none of the enumerators; without a default case, a compiler
  // can warn when a new step has no name here.
  return "?";
}

std::string_view name(RecordingState::Phase phase) noexcept {
  switch (phase) {
    case RecordingState::Phase::recording: return "recording";
    case RecordingState::Phase::paused: return "paused";
    case RecordingState::Phase::interrupted: return "interrupted";
    case RecordingState::Phase::saving: return "saving";
    case RecordingState::Phase::saved: return "saved";
  }
  return "?";
}

std::string_view name(Stage stage) noexcept {
  switch (stage) {
    case Stage::idle: return "idle";
    case Stage::recording: return "recording";
    case Stage::paused: return "paused";
    case Stage::interrupted: return "interrupted";
    case Stage::saving: return "saving";
    case Stage::saved: return "saved";
  }
  return "?";
}

double RecorderModel::elapsedAt(platform::Date now) const noexcept {
  // `elapsed` is not added, because `runningSince` already lies that far back. Resumed at 1000
  // with 30 seconds kept, it is 970, so at 1010 the count is 40.
  if (stage == Stage::recording && runningSince) return countFrom(*runningSince, now);
  return elapsed;
}

RecorderModel::Outcome RecorderModel::apply(RecorderStep step, platform::Date now,
                                            std::string_view interruptionDetail) {
  // Freezes the count reached: the value a fixed clock shows from now on.
  const auto stopCounting = [&] {
    // Read before `runningSince` is cleared, since the live count needs it. When the recorder is
    // already paused or interrupted, this leaves `elapsed` unchanged, so stopping from there adds
    // no time.
    elapsed = elapsedAt(now);
    runningSince.reset();
  };
  switch (step) {
    case RecorderStep::start:
      if (stage != Stage::idle && stage != Stage::saved) return ignored(step, stage);
      stage = Stage::recording;
      // A start from saved still holds the last recording's count.
      elapsed = 0;
      runningSince = now;
      detail.reset();
      return applied();
    case RecorderStep::pause:
      if (stage != Stage::recording) return ignored(step, stage);
      stopCounting();
      stage = Stage::paused;
      return applied();
    case RecorderStep::resume:
      if (stage != Stage::paused && stage != Stage::interrupted) return ignored(step, stage);
      // The live count starts at runningSince, so it must lie as far back as the time kept.
      runningSince = now.addingTimeInterval(-elapsed);
      detail.reset();
      stage = Stage::recording;
      return applied();
    case RecorderStep::stop:
      if (stage != Stage::recording && stage != Stage::paused && stage != Stage::interrupted) {
        return ignored(step, stage);
      }
      stopCounting();
      detail.reset();
      stage = Stage::saving;
      return applied();
    case RecorderStep::interrupt:
      if (stage != Stage::recording && stage != Stage::paused) return ignored(step, stage);
      stopCounting();
      // An empty detail is kept as absent, so the content state carries no detail instead of a
      // blank line.
      detail = interruptionDetail.empty() ? std::nullopt : std::optional<std::string>(interruptionDetail);
      stage = Stage::interrupted;
      return applied();
    case RecorderStep::endInterruption:
      if (stage != Stage::interrupted) return ignored(step, stage);
      detail.reset();
      // The count was frozen when the interruption began, so only the stage and the detail change.
      // This holds also when the recording was running before it.
      stage = Stage::paused;
      return applied();
    case RecorderStep::finishSaving:
      if (stage != Stage::saving) return ignored(step, stage);
      stage = Stage::saved;
      return applied();
  }
  return ignored(step, stage);
}

RecorderModel RecorderModel::following(const RecordingState& state, platform::Date now) {
  using Phase = RecordingState::Phase;
  RecorderModel model;
  // Cleaned before the switch, because the recording case may subtract this value from `now`, and
  // a NaN or infinite count would spoil the date.
  model.elapsed = std::isfinite(state.elapsed) && state.elapsed > 0 ? state.elapsed : 0;
  switch (state.phase) {
    case Phase::recording:
      model.stage = Stage::recording;
      // Without a usable start, one is worked out from the count: 12 seconds at 500 gives 488. A
      // start later than `now` is kept, and `elapsedAt` shows 0 until that moment is reached.
      model.runningSince = state.runningSince && std::isfinite(state.runningSince->secondsSinceReferenceDate)
                               ? *state.runningSince
                               : now.addingTimeInterval(-model.elapsed);
      break;
    case Phase::paused: model.stage = Stage::paused; break;
    case Phase::interrupted:
      model.stage = Stage::interrupted;
      model.detail = state.detail;
      break;
    case Phase::saving:
    // Saving is taken over as saved because `start` is ignored while saving, and `apply` leaves
    // that stage only through `finishSaving`.
    case Phase::saved: model.stage = Stage::saved; break;
  }
  return model;
}

RecorderModel RecorderModel::ended(const RecordingState& last) {
  // Only the count is taken from `last`; its phase, timer start and detail are dropped, whatever
  // it was doing when the activity ended.
  RecorderModel model;
  model.stage = Stage::saved;
  model.elapsed = std::isfinite(last.elapsed) && last.elapsed > 0 ? last.elapsed : 0;
  return model;
}

std::optional<RecordingState> RecorderModel::contentState() const {
  using Phase = RecordingState::Phase;
  RecordingState state;
  switch (stage) {
    case Stage::idle: return std::nullopt;
    case Stage::recording: state.phase = Phase::recording; break;
    case Stage::paused: state.phase = Phase::paused; break;
    case Stage::interrupted: state.phase = Phase::interrupted; break;
    case Stage::saving: state.phase = Phase::saving; break;
    case Stage::saved: state.phase = Phase::saved; break;
  }
  // The stored fields go out as they are, not the count from `elapsedAt`, so the state needs no
  // clock and compares equal until a step changes the model.
  state.elapsed = elapsed;
  state.runningSince = runningSince;
  state.detail = detail;
  return state;
}

}  // namespace brindlex::host
