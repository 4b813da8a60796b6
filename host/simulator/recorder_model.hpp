#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date.hpp"

namespace brindlex::host {

/// The Live Activity's content state in the stand-in app's own terms: what it publishes, and what
/// it takes back when the phone changed its activity. The binding room codes it as the
/// extension's content state.
struct RecordingState {
  enum class Phase : std::uint8_t { recording, paused, interrupted, saving, saved };
  Phase phase = Phase::recording;
  /// Seconds recorded: before `runningSince` while recording, in all otherwise. Any double.
  double elapsed = 0;
  /// The moment the live count starts from, while recording.
  std::optional<platform::Date> runningSince;
  /// The interruption's line of detail.
  std::optional<std::string> detail;

  friend bool operator==(const RecordingState&, const RecordingState&) = default;
};

/// The phase's name, as the app and its Live Activity call it ("interrupted").
[[nodiscard]] std::string_view name(RecordingState::Phase phase) noexcept;

/// What the stand-in app's recorder can be told to do: the user's commands, the phone's
/// interruptions, and the end of a save.
enum class RecorderStep : std::uint8_t { start, pause, resume, stop, interrupt, endInterruption, finishSaving };

/// The step's name as the simulator's log shows it ("endInterruption").
[[nodiscard]] std::string_view name(RecorderStep step) noexcept;

/// The stand-in app's recorder: no audio, only a clock's worth of bookkeeping. A value; every
/// step takes the moment it happens at, so a test drives it with fixed dates.
///
/// Time is kept the way the Live Activity shows it. While recording, `runningSince` lies
/// `elapsed` seconds before the moment recording last (re)started, so a live count from it
/// carries on from the earlier fixed value; whenever it stops, `elapsed` takes the count
/// reached (now − runningSince) and `runningSince` is dropped.
///
/// Steps that don't apply in the current stage are ignored and change nothing:
/// - start only from idle or saved (a recording in progress or being saved is kept);
/// - pause only while recording;
/// - resume while paused or interrupted (the user may go on during a call);
/// - stop while recording, paused or interrupted; saving and saved have nothing to stop;
/// - interrupt while recording or paused; it keeps the count reached;
/// - endInterruption only while interrupted, and it leaves the recording paused: the user
///   chooses to resume, nothing starts recording by itself;
/// - finishSaving only while saving.
struct RecorderModel {
  enum class Stage : std::uint8_t { idle, recording, paused, interrupted, saving, saved };

  /// Whether a step changed the recorder, and if not, why.
  struct Outcome {
    bool applied = false;
    /// Empty when applied: "pause ignored while paused".
    std::string reason;
  };

  Stage stage = Stage::idle;
  /// Seconds recorded before the current run (while recording), or in all (otherwise). Never negative.
  double elapsed = 0;
  /// Present only while recording.
  std::optional<platform::Date> runningSince;
  /// Present only while interrupted.
  std::optional<std::string> detail;

  /// Applies `step` at `now`; `interruptionDetail` is the interruption's line of detail.
  Outcome apply(RecorderStep step, platform::Date now, std::string_view interruptionDetail = {});

  /// Seconds recorded by `now`: the live count while recording, the fixed value otherwise.
  [[nodiscard]] double elapsedAt(platform::Date now) const noexcept;

  /// The recorder that `state` shows, as the app takes it over when a push changed its activity:
  /// its phase, count and detail; a recording without a timer start counts on from `now`;
  /// saving or saved is the end of a recording (a new one may start). A count that is not a
  /// finite number of seconds, or negative, counts as 0.
  [[nodiscard]] static RecorderModel following(const RecordingState& state, platform::Date now);
  /// The recorder once its activity has ended: nothing being recorded, a new recording may start.
  [[nodiscard]] static RecorderModel ended(const RecordingState& last);

  /// The Live Activity's content state for the recorder as it stands; idle has none.
  [[nodiscard]] std::optional<RecordingState> contentState() const;
};

/// The stage's name ("interrupted").
[[nodiscard]] std::string_view name(RecorderModel::Stage stage) noexcept;

}  // namespace brindlex::host
