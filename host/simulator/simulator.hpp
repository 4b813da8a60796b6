#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/steady_timer.hpp>

#include "host/simulator/event_hub.hpp"
#include "host/simulator/push_ledger.hpp"
#include "host/simulator/simulator_action.hpp"
#include "host/simulator/simulator_frame.hpp"
#include "host/simulator/simulator_log.hpp"
#include "host/simulator/simulator_settings.hpp"
#include "host/simulator/stand_in_app.hpp"
#include "host/text/text_measurer.hpp"
#include "platform/intents/intent_catalog.hpp"

namespace brindlex::host {

/// The simulated phone: it holds the start-recording widget and the Live Activity, draws them
/// with the host's renderer at every change, runs what the person taps (a link opens the
/// stand-in app, a button runs its intent's `perform` through the extension's intent catalog),
/// and tells the pages through the event hub. It belongs to the main actor, like the stand-in
/// app it hosts: `start` and `perform` are called there, the server posts its actions there.
class Simulator : public std::enable_shared_from_this<Simulator> {
 public:
  struct Options {
    /// The real time; the phone's clock runs from it, ahead by what was skipped.
    SimulatorClock clock;
    /// The phone's activity, shared with the push endpoint; without one the simulator makes its
    /// own, reading pushes through `extension`.
    std::shared_ptr<ActivityLedger> ledger;
    StandInApp::Timing timing{};
    /// The extension the phone hosts; it must outlive the simulator.
    const HostedExtension* extension = nullptr;
    /// What the stand-in app does through the types of the app it stands in for.
    StandInAppPort app;
    /// Measures texts; it must outlive the simulator, and is used on the main actor only.
    const TextMeasurer* measurer = nullptr;
    /// Where frames and log entries go; it must outlive the simulator.
    EventHub* hub = nullptr;
  };

  [[nodiscard]] static std::shared_ptr<Simulator> make(Options options);

  /// Starts the stand-in app (which installs its handler) and publishes the first frame.
  void start();
  /// Does what the page asked for.
  void perform(const SimulatorAction& action);
  /// Shows what changed in the ledger since last time (pushes, the clock): the log, the frame,
  /// an alert. Called on the main actor whenever the push endpoint has changed the ledger.
  void showLedger();
  /// The same, at most every 50 ms: a burst of pushes is shown in a few steps, not one per push.
  void showLedgerSoon();

  [[nodiscard]] const SimulatorSettings& settings() const noexcept { return settings_; }
  [[nodiscard]] const std::optional<SimulatedActivity>& activity() const noexcept { return activity_; }
  [[nodiscard]] const StandInApp& app() const noexcept { return *app_; }
  [[nodiscard]] const ActivityLedger& ledger() const noexcept { return *ledger_; }
  /// The push alert whose banner shows, if any.
  [[nodiscard]] const std::optional<PhoneState::Alert>& alert() const noexcept { return alert_; }
  /// Other apps' activities and the StandBy and Always-On switches.
  [[nodiscard]] const PhoneScene& scene() const noexcept { return scene_; }

 private:
  explicit Simulator(Options options);

  void log(SimulatorLogEntry::Kind kind, std::string text);
  void publishFrame();
  void tap(const TapIntent& tap);
  void tap(const TapLink& tap);
  void change(const ChangeSettings& change);
  void change(const ChangeOtherApp& change);
  void change(const ChangePhone& change);
  void openOtherApp(const TapLink& tap);
  void show(const LedgerStep& step);
  void showPush(const LedgerStep& step);
  void refreshActivity();
  /// The phase a coded content state shows, as the app reads it; empty when it can't.
  [[nodiscard]] std::string phaseOf(const std::string& state) const;
  void scheduleNextLifeStep();
  void showAlert(const PushAlert& alert);

  Options options_;
  std::shared_ptr<ActivityLedger> ledger_;
  platform::IntentCatalog catalog_;
  std::shared_ptr<StandInApp> app_;
  SimulatorSettings settings_;
  std::optional<SimulatedActivity> activity_;
  std::string life_ = "none";
  // The activity the stand-in app started: a push may have put another in its place.
  std::uint64_t appActivity_ = 0;
  std::optional<PhoneState::Alert> alert_;
  // Each alert is shown for a while; a later one replaces it and restarts the wait.
  std::uint64_t alerts_ = 0;
  std::unique_ptr<boost::asio::steady_timer> lifeTimer_;
  // The host's refusals to draw last told in the log, so that each is told once.
  std::string toldRefusals_;
  std::chrono::steady_clock::time_point lastShow_{};
  bool showPending_ = false;
  // Set while a change of a burst is shown only as a count: its lines are not logged.
  bool quiet_ = false;
  // The tokens the page was last told of; they go out again only when they change.
  std::string publishedTokens_;
  PhoneScene scene_;
  // Activities in the order they started, ours and the stand-ins alike: ties of relevance keep it.
  std::uint64_t starts_ = 0;
  std::uint64_t ownRecord_ = 0;
  std::uint64_t ownStartedAs_ = 0;
};

}  // namespace brindlex::host
