#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/push/activity_lifecycle.hpp"
#include "host/push/push_payload.hpp"
#include "host/push/simulated_clock.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// Where a change of the activity came from.
enum class ChangeSource : std::uint8_t { app, push, clock };

/// What one change of the ledger did: the steps the activity took by itself on the way to the
/// moment of the change, and the change's own outcome.
struct LedgerStep {
  enum class Change : std::uint8_t { start, update, end, clock, refusedPush };
  ChangeSource source = ChangeSource::clock;
  Change change = Change::clock;
  /// The phone's time of the change.
  platform::Date at;
  std::vector<LifeStep> passed;
  /// Set when the change was not applied.
  std::optional<ChangeRefusal> refusal;
  /// A push: what it was (for its alert and the log).
  std::optional<PushPayload> push;
  /// The activity after the step.
  std::optional<ActivityRecord> after;
  /// For a refused push: the answer's reason and what was wrong.
  std::string refusedBecause;
  /// The main actor had nothing left to show before this step: it needs waking.
  bool wake = false;
};

/// The phone's one Live Activity and its clock. The stand-in app, the page's clock controls and
/// the drawing use it on the main actor; pushes arrive on the server's thread, which must answer
/// at once whether a push was applied. So every member locks, and each change is recorded for
/// the main actor to show (`takeSteps`), the oldest dropped past `keptSteps`.
class ActivityLedger {
 public:
  /// Steps kept for the main actor; more, unseen, are only counted.
  static constexpr std::size_t keptSteps = 256;

  /// `realNow` reads the real time; it is called under the ledger's lock.
  explicit ActivityLedger(std::function<platform::Date()> realNow);

  /// The phone's time now.
  [[nodiscard]] platform::Date now() const;
  [[nodiscard]] SimulatedClock clock() const;
  /// The activity as it stands (absent before the first start).
  [[nodiscard]] std::optional<ActivityRecord> record() const;

  /// Starts a new activity in place of the one shown (the simulator shows one at a time); the
  /// step's `after->id` names it.
  LedgerStep start(ChangeSource source, const ActivityStart& start, std::optional<PushPayload> push = std::nullopt);
  /// Applies an update or an end to the activity shown, or only to the activity `id` when given
  /// (the app changes its own activity, not one a push has put in its place).
  LedgerStep change(ChangeSource source, const ActivityChange& change, std::optional<PushPayload> push = std::nullopt,
                    std::optional<std::uint64_t> id = std::nullopt);
  /// Moves the clock on by `seconds` (only forward, at most `SimulatedClock::maxSkip`) and
  /// brings the activity up to the new time.
  LedgerStep skip(double seconds);
  /// Brings the activity up to now.
  LedgerStep advance();
  /// Records a push that was refused before it reached the activity, so that the log shows it.
  LedgerStep refusePush(std::string because);
  /// When the activity next changes by itself, in real seconds from now; absent when never.
  [[nodiscard]] std::optional<double> realSecondsToNextStep() const;

  /// The steps recorded since the last call, oldest first, and how many were dropped.
  struct Steps {
    std::vector<LedgerStep> steps;
    std::size_t dropped = 0;
  };
  [[nodiscard]] Steps takeSteps();

 private:
  platform::Date nowLocked() const;
  LedgerStep advanceLocked(ChangeSource source);
  LedgerStep record(LedgerStep step);

  mutable std::mutex mutex_;
  std::function<platform::Date()> realNow_;
  SimulatedClock clock_;
  std::optional<ActivityRecord> record_;
  std::uint64_t started_ = 0;
  std::deque<LedgerStep> steps_;
  std::size_t dropped_ = 0;
};

}  // namespace brindlex::host
