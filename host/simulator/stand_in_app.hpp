#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include <string>

#include "host/simulator/recorder_model.hpp"
#include "host/simulator/simulator_log.hpp"
#include "host/simulator/stand_in_app_port.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// The time as the stand-in app reads it; a test passes a fixed one.
using SimulatorClock = std::function<platform::Date()>;

/// What the stand-in app reaches of the phone: its activity system, and the log.
struct ActivityChannel {
  /// Starts the one Live Activity for a recording of that title, with its first content state (coded).
  std::function<void(const std::string& title, const std::string& state)> start;
  /// Publishes a complete new content state (coded) for the running activity.
  std::function<void(const std::string& state)> update;
  /// Ends the activity; it leaves the Dynamic Island and keeps its last content on the Lock Screen.
  std::function<void()> end;
  std::function<void(SimulatorLogEntry)> log;
};

/// A small recording app standing in for Brindlex: it records nothing, but keeps a recorder's
/// time, runs a Live Activity for it, and takes the Live Activity's commands through the
/// handler it installs where the buttons send them. What only the real app's types can do
/// (coding its state, the command center) it does through its `StandInAppPort`. It belongs to the main actor: every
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

  [[nodiscard]] static std::shared_ptr<StandInApp> make(SimulatorClock clock, Timing timing, ActivityChannel channel,
                                                        StandInAppPort port);

  StandInApp(const StandInApp&) = delete;
  StandInApp& operator=(const StandInApp&) = delete;

  /// Installs the app's command handler through its port. The handler holds the app weakly:
  /// once the app is gone, commands have no effect.
  void installHandler();

  /// The app is opened at `url` (a tap on a widget or the Live Activity).
  void open(std::string_view url);
  /// The phone's call begins or ends: the recording is interrupted, then left paused.
  void callStarted();
  void callEnded();
  /// The phone changed the app's activity by a push (an update, an end) or started one for it
  /// (push-to-start): the app hears of it as the platform's activity updates tell an app, and
  /// takes the activity's state (coded) as its own, so that its next steps agree with what is shown.
  void follow(const std::string& state, bool ended);
  /// A push started an activity for the app, titled `title`: the app adopts it as its recording.
  void adopt(const std::string& title, const std::string& state);

  /// What the handler does with a command, on the main actor.
  void receive(StandInAppPort::Command command);

  [[nodiscard]] const RecorderModel& recorder() const noexcept { return recorder_; }
  /// Whether the app's activity is running (started and not yet ended).
  [[nodiscard]] bool hasActivity() const noexcept { return activityRunning_; }

 private:
  StandInApp(SimulatorClock clock, Timing timing, ActivityChannel channel, StandInAppPort port);

  void log(SimulatorLogEntry::Kind kind, std::string text) const;
  /// Applies a step; publishes the new content state when it changed anything.
  bool step(RecorderStep step, std::string_view detail = {});
  void startRecording();
  void endActivity();
  /// The recorder's state, coded; absent (and logged) when it can't be.
  std::optional<std::string> codedState();
  /// The recording a coded state shows; absent (and logged) when it doesn't decode.
  std::optional<RecordingState> readState(const std::string& state);
  /// Runs `work` on the main actor after `delay`, unless another recording has begun, or the
  /// phone has changed the activity, by then.
  void after(std::chrono::milliseconds delay, std::function<void(StandInApp&)> work);

  SimulatorClock clock_;
  Timing timing_;
  ActivityChannel channel_;
  StandInAppPort port_;
  RecorderModel recorder_;
  int recordings_ = 0;
  // Moves on with each recording and each change the phone made: a timer set before it is void.
  std::uint64_t generation_ = 0;
  bool activityRunning_ = false;
};

}  // namespace brindlex::host
