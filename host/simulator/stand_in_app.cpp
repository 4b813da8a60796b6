/*
 * Keeps a recorder and its Live Activity in step on the main actor. Opened links, calls and button
 * commands become recorder steps, and an applied step publishes the coded state while an activity
 * runs. Changes the phone made go the other way: their state replaces the recorder's and isn't
 * published again. Delayed work carries the generation it was set in, so it lapses once the
 * recording it belonged to has been replaced.
 */
#include "host/simulator/stand_in_app.hpp"

#include <boost/asio/steady_timer.hpp>

#include <string>
#include <utility>

#include "host/hosting/coded_value.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"

namespace brindlex::host {

namespace {

using Command = StandInAppPort::Command;
using Kind = SimulatorLogEntry::Kind;
using Stage = RecorderModel::Stage;

constexpr std::string_view recordLink = "brindlex://record";
constexpr std::string_view homeLink = "brindlex://home";

RecorderStep stepFor(Command command) {
  switch (command) {
    case Command::pause: return RecorderStep::pause;
    case Command::resume: return RecorderStep::resume;
    case Command::stop: return RecorderStep::stop;
  }
  // Reached only by a value outside the enum; without it the function could end with no result.
  return RecorderStep::pause;
}

// The handler runs where the center calls it, off the main actor; the app lives on the main
// actor, so the command goes there, and the handler completes once the app has taken it.
boost::asio::awaitable<void> handleCommand(std::weak_ptr<StandInApp> app, Command command) {
  // Made before the co_await, not inside it: g++ 12 may destroy a temporary with a destructor
  // twice when it sits in a co_await expression.
  auto delivery = platform::onMainActor([app = std::move(app), command] {
    // A command that arrives after the app is gone does nothing, yet the handler still completes
    // for its sender.
    if (const auto alive = app.lock()) alive->receive(command);
  });
  co_await std::move(delivery);
}

}  // namespace

std::string_view name(Command command) noexcept {
  switch (command) {
    case Command::pause: return "pause";
    case Command::resume: return "resume";
    case Command::stop: return "stop";
  }
  return "?";
}

std::shared_ptr<StandInApp> StandInApp::make(SimulatorClock clock, Timing timing, ActivityChannel channel,
                                             StandInAppPort port) {
  // The constructor is private, so `std::make_shared` can't call it. The app must be owned by a
  // `shared_ptr`, since `weak_from_this` gives an empty pointer otherwise.
  return std::shared_ptr<StandInApp>(new StandInApp(std::move(clock), timing, std::move(channel), std::move(port)));
}

StandInApp::StandInApp(SimulatorClock clock, Timing timing, ActivityChannel channel, StandInAppPort port)
    : clock_(std::move(clock)), timing_(timing), channel_(std::move(channel)), port_(std::move(port)) {}

void StandInApp::installHandler() {
  platform::MainActor::shared().assertIsCurrent();
  if (!port_.installCommandHandler) {
    log(Kind::app, "has nowhere to install its command handler: the buttons do nothing");
    return;
  }
  std::weak_ptr<StandInApp> weak = weak_from_this();
  const std::string where =
      port_.installCommandHandler([weak](Command command) { return handleCommand(weak, command); });
  log(Kind::app, "installed its command handler in " + where);
}

std::optional<std::string> StandInApp::codedState() {
  const std::optional<RecordingState> state = recorder_.contentState();
  if (!state) return std::nullopt;
  // A missing coder takes the same path as a failed one: the reason is logged and the caller gets
  // nothing to publish.
  auto coded = port_.codeState ? port_.codeState(*state) : std::unexpected(std::string("the app has no coding"));
  if (!coded) {
    log(Kind::app, "can't code its content state: " + coded.error());
    return std::nullopt;
  }
  return std::move(*coded);
}

std::optional<RecordingState> StandInApp::readState(const std::string& state) {
  // Reading takes two stages, the text to a JSON value and that value to a recording state. Either
  // failure is logged and returns nothing, and the callers then leave the recorder as it was.
  auto coded = CodedValue::parse(state);
  if (!coded) {
    log(Kind::app, "can't read its activity's content state: " + coded.error().message);
    return std::nullopt;
  }
  auto read = port_.readState ? port_.readState(coded->value()) : std::unexpected(std::string("the app has no coding"));
  if (!read) {
    log(Kind::app, "can't read its activity's content state: " + read.error());
    return std::nullopt;
  }
  return std::move(*read);
}

void StandInApp::log(Kind kind, std::string text) const {
  if (channel_.log) channel_.log(SimulatorLogEntry{kind, std::move(text)});
}

void StandInApp::open(std::string_view url) {
  platform::MainActor::shared().assertIsCurrent();
  if (url == homeLink) {
    log(Kind::app, "opened at its home screen; the recording goes on as it was");
    return;
  }
  if (url != recordLink) {
    log(Kind::app, "opened at an address it doesn't know; nothing done");
    return;
  }
  // A saved recording is finished, so a new one may begin. One still saving is left alone, so that
  // its timer can complete the save.
  switch (recorder_.stage) {
    case Stage::idle:
    case Stage::saved: startRecording(); return;
    case Stage::saving: log(Kind::app, "opened to record while saving; the save finishes first"); return;
    case Stage::recording:
    case Stage::paused:
    case Stage::interrupted:
      log(Kind::app, "opened to record, but a recording is already " + std::string(name(recorder_.stage)));
      return;
  }
}

void StandInApp::startRecording() {
  // A saved recording's activity may still be showing: it gives way to the new one.
  if (activityRunning_) endActivity();
  // Comes before the counters move: a refused start uses up no number and voids no timer.
  if (!step(RecorderStep::start)) return;
  ++recordings_;
  // Voids the timer that would end the previous activity. With the default timing, a recording
  // started 200 ms after a save, stopped at 500 ms and saved at 2000 ms would otherwise lose its
  // activity at 2500 ms, after half a second.
  ++generation_;
  const std::string title = "Recording " + std::to_string(recordings_);
  activityRunning_ = true;
  log(Kind::app, "started \"" + title + "\" and its Live Activity");
  const std::optional<std::string> state = codedState();
  if (channel_.start && state) channel_.start(title, *state);
}

void StandInApp::callStarted() {
  platform::MainActor::shared().assertIsCurrent();
  step(RecorderStep::interrupt, callDetail);
}

void StandInApp::callEnded() {
  platform::MainActor::shared().assertIsCurrent();
  // When no interruption could be ended, `step` has already logged the recorder's reason, so this
  // line stays out of the log.
  if (step(RecorderStep::endInterruption)) log(Kind::app, "the call ended; the recording stays paused until resumed");
}

void StandInApp::follow(const std::string& coded, bool ended) {
  platform::MainActor::shared().assertIsCurrent();
  if (!activityRunning_) return;
  // Read before anything changes: a state that doesn't decode leaves the recorder and its pending
  // timers untouched.
  const std::optional<RecordingState> state = readState(coded);
  if (!state) return;
  // Timers of the recording it had (a save under way) no longer apply.
  ++generation_;
  if (ended) {
    activityRunning_ = false;
    recorder_ = RecorderModel::ended(*state);
    log(Kind::app, "heard that its Live Activity ended; nothing is being recorded");
    return;
  }
  recorder_ = RecorderModel::following(*state, clock_());
  log(Kind::app, "heard that its Live Activity changed; the recording is now " + std::string(name(recorder_.stage)));
}

void StandInApp::adopt(const std::string& title, const std::string& coded) {
  platform::MainActor::shared().assertIsCurrent();
  const std::optional<RecordingState> state = readState(coded);
  if (!state) return;
  // Unlike `follow`, this needs no running activity. `recordings_` stays as it is, so after
  // "Recording 1" and an adopted one the app's next is "Recording 2".
  ++generation_;
  activityRunning_ = true;
  recorder_ = RecorderModel::following(*state, clock_());
  log(Kind::app, "heard that a push started \"" + title + "\"; it takes it as its recording, now " +
                     std::string(name(recorder_.stage)));
}

void StandInApp::receive(Command command) {
  platform::MainActor::shared().assertIsCurrent();
  log(Kind::command, "the app's handler received ." + std::string(name(command)));
  // Pause and resume are done once the step is applied, and a refused stop sets no timer. An
  // accepted stop runs on: with the default timing it is saved after 1500 ms and its activity ends
  // 2500 ms later, 4000 ms after the command.
  if (!step(stepFor(command)) || command != Command::stop) return;
  after(timing_.save, [](StandInApp& app) {
    if (!app.step(RecorderStep::finishSaving)) return;
    app.after(app.timing_.showSaved, [](StandInApp& later) {
      // Ordinary steps don't move the generation, so the stage and the activity are checked again
      // when the timer fires.
      if (later.recorder_.stage == Stage::saved && later.activityRunning_) later.endActivity();
    });
  });
}

// The recorder decides whether the step fits its stage. A refusal is logged and publishes nothing;
// the result tells callers whether to carry on.
bool StandInApp::step(RecorderStep recorderStep, std::string_view detail) {
  const RecorderModel::Outcome outcome = recorder_.apply(recorderStep, clock_(), detail);
  if (!outcome.applied) {
    log(Kind::app, outcome.reason);
    return false;
  }
  // The first state goes out with the activity's start; later ones as updates.
  if (recorderStep == RecorderStep::start) return true;
  if (activityRunning_ && channel_.update) {
    // A state that can't be coded skips the update, but the step still counts as applied.
    if (const std::optional<std::string> state = codedState()) channel_.update(*state);
  }
  return true;
}

void StandInApp::endActivity() {
  // Cleared before the callback runs, so anything it calls back into already sees no running
  // activity. The recorder keeps its stage.
  activityRunning_ = false;
  if (channel_.end) channel_.end();
}

void StandInApp::after(std::chrono::milliseconds delay, std::function<void(StandInApp&)> work) {
  auto timer = std::make_shared<boost::asio::steady_timer>(platform::MainActor::shared().executor(), delay);
  const std::uint64_t generation = generation_;
  // The handler holds the timer, because destroying a timer cancels its wait. It holds the app
  // weakly, so a pending wait doesn't keep the app alive.
  timer->async_wait(
      [timer, weak = weak_from_this(), generation, work = std::move(work)](const boost::system::error_code& error) {
        const auto app = weak.lock();
        // A timer set in generation 3 does nothing if a new recording or a push has made it 4 by
        // the time it fires.
        if (error || !app || app->generation_ != generation) return;
        work(*app);
      });
}

}  // namespace brindlex::host
