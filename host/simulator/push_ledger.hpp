#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/push/activity_lifecycle.hpp"
#include "host/push/phone_outcome.hpp"
#include "host/push/push_answer.hpp"
#include "host/push/push_payload.hpp"
#include "host/push/push_request.hpp"
#include "host/push/simulated_clock.hpp"
#include "platform/core/date.hpp"
#include "platform/core/system_version.hpp"

namespace brindlex::host {

/// Where a change of the activity came from.
enum class ChangeSource : std::uint8_t { app, push, clock };

/// The first system with push-to-start, and so with a push-to-start token.
inline constexpr platform::SystemVersion pushToStartSystem{17, 2, 0};

/// One push the service accepted, on its way to the phone.
struct PushDelivery {
  /// The device token it is addressed to (lowercase hex); absent for the simulator's own route,
  /// which reaches the app as a whole: the running activity, or the push-to-start token for a start.
  std::optional<std::string> deviceToken;
  std::string payload;
  PushDeliveryOptions options;
  std::string apnsId;
};

/// What one change of the ledger did: the steps the activity took by itself on the way to the
/// moment of the change, and the change's own outcome.
struct LedgerStep {
  enum class Change : std::uint8_t { start, update, end, clock, push, tokens, connectivity };
  ChangeSource source = ChangeSource::clock;
  Change change = Change::clock;
  /// The phone's time of the change.
  platform::Date at;
  std::vector<LifeStep> passed;
  /// Set when an app's change was not applied.
  std::optional<ChangeRefusal> refusal;
  /// A push the phone read: what it was (for its alert and the log).
  std::optional<PushPayload> push;
  /// A push: how the service answered (200, or a refusal of its device token).
  std::optional<PushAnswer> answer;
  /// A push the service accepted: what the phone did with it.
  std::optional<PhoneOutcome> outcome;
  /// The activity after the step.
  std::optional<ActivityRecord> after;
  /// Said in the log besides the rest (a new token, a kept push replaced, …).
  std::vector<std::string> notes;
  /// The main actor had nothing left to show before this step: it needs waking.
  bool wake = false;
};

/// The tokens the app would send its server, as the phone hands them out.
struct PushTokens {
  /// The running activity's own token; absent without one (or once it has left the screen).
  std::optional<std::string> activity;
  /// The app's push-to-start token; absent before iOS 17.2.
  std::optional<std::string> pushToStart;
  platform::SystemVersion system;
  bool offline = false;
};

/// The phone's one Live Activity, its push tokens and its clock, and the push service's side
/// of them (tokens issued, the push kept while the phone is offline). The stand-in app, the
/// page's controls and the drawing use it on the main actor; pushes arrive on the servers'
/// threads, which must answer at once. So every member locks, and each change is recorded for
/// the main actor to show (`takeSteps`), the oldest dropped past `keptSteps`.
class ActivityLedger {
 public:
  /// Steps kept for the main actor; more, unseen, are only counted.
  static constexpr std::size_t keptSteps = 256;
  /// Tokens of activities gone that the service still knows (410); older ones are forgotten (400).
  static constexpr std::size_t keptRetiredTokens = 1024;

  /// `extension` reads the pushes' activity data, and must outlive the ledger. `realNow` reads
  /// the real time; it is called under the ledger's lock. `makeToken` makes a new device token
  /// (hex); without one, random ones.
  ActivityLedger(const HostedExtension& extension, std::function<platform::Date()> realNow,
                 std::function<std::string()> makeToken = {});

  /// The phone's time now.
  [[nodiscard]] platform::Date now() const;
  [[nodiscard]] SimulatedClock clock() const;
  /// The activity as it stands (absent before the first start).
  [[nodiscard]] std::optional<ActivityRecord> record() const;
  [[nodiscard]] PushTokens tokens() const;

  /// Starts a new activity in place of the one shown (the simulator shows one at a time); the
  /// step's `after->id` names it.
  LedgerStep start(ChangeSource source, const ActivityStart& start, std::optional<PushPayload> push = std::nullopt);
  /// Applies an update or an end to the activity shown, or only to the activity `id` when given
  /// (the app changes its own activity, not one a push has put in its place).
  LedgerStep change(ChangeSource source, const ActivityChange& change, std::optional<PushPayload> push = std::nullopt,
                    std::optional<std::uint64_t> id = std::nullopt);
  /// Hands a push the service accepted to its token: 400 BadDeviceToken for a token the service
  /// never issued (or has forgotten), 410 Unregistered for one no longer valid; otherwise 200,
  /// and the phone reads it and applies it, or keeps it while offline.
  LedgerStep deliver(const PushDelivery& delivery);
  /// Moves the clock on by `seconds` (only forward, at most `SimulatedClock::maxSkip`) and
  /// brings the activity up to the new time.
  LedgerStep skip(double seconds);
  /// Brings the activity up to now.
  LedgerStep advance();
  /// The system the phone runs: from 17.2 the app has a push-to-start token.
  LedgerStep setSystem(platform::SystemVersion system);
  /// Gives the running activity a new token, as the platform may; the old one gets 410.
  LedgerStep rotateActivityToken();
  /// Takes the phone off the network or back; back, it gets the push the service kept.
  LedgerStep setOffline(bool offline);
  /// When the activity next changes by itself, in real seconds from now; absent when never.
  [[nodiscard]] std::optional<double> realSecondsToNextStep() const;

  /// The steps recorded since the last call, oldest first, and how many were dropped.
  struct Steps {
    std::vector<LedgerStep> steps;
    std::size_t dropped = 0;
  };
  [[nodiscard]] Steps takeSteps();

 private:
  struct IssuedToken {
    std::uint64_t activity = 0;
    /// When it stopped being valid; absent while it is.
    std::optional<platform::Date> invalidSince;
  };
  struct KeptPush {
    PushDelivery delivery;
    std::optional<std::string> token;  // resolved when it arrived
    bool toStart = false;
  };

  platform::Date nowLocked() const;
  LedgerStep advanceLocked(ChangeSource source);
  LedgerStep record(LedgerStep step);
  void startLocked(LedgerStep& step, const ActivityStart& start);
  void retireActivityTokenLocked(platform::Date at);
  void issueActivityTokenLocked();
  void applyPushLocked(LedgerStep& step, const PushDelivery& delivery, bool toStart);
  bool pushToStartAvailable() const noexcept { return system_.isAtLeast(pushToStartSystem); }

  mutable std::mutex mutex_;
  const HostedExtension* extension_;
  std::function<platform::Date()> realNow_;
  std::function<std::string()> makeToken_;
  SimulatedClock clock_;
  std::optional<ActivityRecord> record_;
  std::uint64_t started_ = 0;
  std::deque<LedgerStep> steps_;
  std::size_t dropped_ = 0;

  platform::SystemVersion system_ = platform::iOS17;
  std::string pushToStartToken_;
  std::unordered_map<std::string, IssuedToken> issued_;
  std::deque<std::string> retired_;
  bool offline_ = false;
  std::optional<KeptPush> kept_;
};

}  // namespace brindlex::host
