#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "extension/commands/recording_command_center.hpp"
#include "extension/model/recording_activity_attributes.hpp"
#include "host/simulator/recorder_model.hpp"
#include "host/simulator/simulator_log.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// The time as the stand-in app reads it; a test passes a fixed one.
using SimulatorClock = std::function<platform::Date()>;

/// What the stand-in app reaches of the phone: its activity system, and the log.
struct ActivityChannel {
  /// Starts the one Live Activity with its attributes and first content state.
  std::function<void(const RecordingActivityAttributes&, const ContentState&)> start;
  /// Publishes a complete new content state for the running activity.
  std::function<void(const ContentState&)> update;
  /// Ends the activity; it leaves the Dynamic Island and keeps its last content on the Lock Screen.
  std::function<void()> end;
  std::function<void(SimulatorLogEntry)> log;
};

/// A small recording app standing in for Brindlex: it records nothing, but keeps a recorder's
/// time, runs a Live Activity for it, and takes the Live Activity's commands through the
/// handler it installs in the shared command center. It belongs to the main actor: every
/// member is called there, and the handler hops there before touching anything.
///
/// Opening "brindlex://record" starts a recording (titled "Recording 1", "Recording 2", …) and
/// its activity, unless one is being recorded or saved. Stop saves for `Timing::save`, then
/// the activity shows the saved recording for `Timing::showSaved` and ends.
class StandInApp : public std::enable_shared_from_this<StandInApp> {
 public:
  struct Timing {
    std::chrono::milliseconds save{1500};
    std::chrono::milliseconds showSaved{2500};
  };

  /// The app's interruption detail while the phone has a call.
  static constexpr std::string_view callDetail = "On a call";

  [[nodiscard]] static std::shared_ptr<StandInApp> make(SimulatorClock clock, Timing timing, ActivityChannel channel);

  StandInApp(const StandInApp&) = delete;
  StandInApp& operator=(const StandInApp&) = delete;

  /// Installs the app's command handler in `RecordingCommandCenter::shared()`. The handler
  /// holds the app weakly: once the app is gone, commands have no effect.
  void installHandler();

  /// The app is opened at `url` (a tap on a widget or the Live Activity).
  void open(std::string_view url);
  /// The phone's call begins or ends: the recording is interrupted, then left paused.
  void callStarted();
  void callEnded();
  /// The phone changed the app's activity by a push (an update, an end) or started one for it
  /// (push-to-start): the app hears of it as the platform's activity updates tell an app, and
  /// takes the activity's state as its own, so that its next steps agree with what is shown.
  void follow(const ContentState& state, bool ended);
  /// A push started an activity for the app, titled `title`: the app adopts it as its recording.
  void adopt(const RecordingActivityAttributes& attributes, const ContentState& state);

  /// What the handler does with a command, on the main actor.
  void receive(RecordingCommandCenter::Command command);

  [[nodiscard]] const RecorderModel& recorder() const noexcept { return recorder_; }
  /// Whether the app's activity is running (started and not yet ended).
  [[nodiscard]] bool hasActivity() const noexcept { return activityRunning_; }

 private:
  StandInApp(SimulatorClock clock, Timing timing, ActivityChannel channel);

  void log(SimulatorLogEntry::Kind kind, std::string text) const;
  /// Applies a step; publishes the new content state when it changed anything.
  bool step(RecorderStep step, std::string_view detail = {});
  void startRecording();
  void endActivity();
  /// Runs `work` on the main actor after `delay`, unless another recording has begun, or the
  /// phone has changed the activity, by then.
  void after(std::chrono::milliseconds delay, std::function<void(StandInApp&)> work);

  SimulatorClock clock_;
  Timing timing_;
  ActivityChannel channel_;
  RecorderModel recorder_;
  int recordings_ = 0;
  // Moves on with each recording and each change the phone made: a timer set before it is void.
  std::uint64_t generation_ = 0;
  bool activityRunning_ = false;
};

}  // namespace brindlex::host
