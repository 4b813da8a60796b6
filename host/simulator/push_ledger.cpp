/*
 * Holds the phone's one activity, its push tokens, the simulated clock and a log of steps, all
 * behind one mutex, and decides what becomes of each push and change. Methods that act on the
 * activity first call `advanceLocked`, so that life steps already due happen before the change
 * itself. What happened is gathered in a `LedgerStep`, which `record(step)` queues until
 * `takeSteps` collects it. The helpers named Locked and `record(step)` count on the caller holding
 * the lock.
 */
#include "host/simulator/push_ledger.hpp"

#include <utility>

#include "host/push/push_change.hpp"
#include "host/push/push_time_text.hpp"
#include "host/simulator/access_token.hpp"
#include "platform/activity/activity_data_limit.hpp"
#include "platform/coder/json_document.hpp"

namespace brindlex::host {

using platform::Date;

namespace {

std::string randomToken() {
  auto token = makeAccessToken();
  return token ? std::move(*token) : std::string(64, '0');
}

// What the phone does with a change the activity system refused.
PhoneOutcome outcomeOf(const ChangeRefusal& refusal) {
  // An outdated change is told with its own time and the last one applied; the other refusals all
  // come down to the activity being over, so only its end is told.
  switch (refusal.kind) {
    case ChangeRefusal::Kind::outdated: return PhoneOutcome::ignoredAsOlder(refusal.timestamp, refusal.lastTimestamp);
    case ChangeRefusal::Kind::notRunning:
    case ChangeRefusal::Kind::noActivity:
    case ChangeRefusal::Kind::replaced: return PhoneOutcome::tooLate(refusal.endedAt);
  }
  return PhoneOutcome::tooLate(refusal.endedAt);
}

// Whether a payload's aps.event is "start", read as lightly as the simulator's own route needs
// to pick the token it goes to; the phone reads the rest.
bool asksToStart(std::string_view payload) {
  // Whatever can't be read as a start counts as none: `deliver` then treats it as an update, and
  // the phone's own parsing finds what is wrong with it.
  if (payload.size() > platform::maxPushPayloadSize) return false;
  platform::JsonDocument document(platform::maxPushPayloadSize);
  const auto root = document.parse(payload);
  if (!root || root->kind() != platform::JsonValue::Kind::object) return false;
  const auto aps = root->find("aps");
  if (!aps || aps->kind() != platform::JsonValue::Kind::object) return false;
  const auto event = aps->find("event");
  return event && event->string() == "start";
}

}  // namespace

// An empty `makeToken` means random tokens. The push-to-start token is made once and kept for the
// ledger's life, apart from `issued_`, which holds activities' tokens only.
ActivityLedger::ActivityLedger(const HostedExtension& extension, std::function<Date()> realNow,
                               std::function<std::string()> makeToken)
    : extension_(&extension), realNow_(std::move(realNow)), makeToken_(makeToken ? std::move(makeToken) : randomToken) {
  pushToStartToken_ = makeToken_();
}

// `realNow_` runs under the lock here, so it must not call back into the ledger.
Date ActivityLedger::nowLocked() const { return clock_.at(realNow_()); }

Date ActivityLedger::now() const {
  const std::lock_guard lock(mutex_);
  return nowLocked();
}

SimulatedClock ActivityLedger::clock() const {
  const std::lock_guard lock(mutex_);
  return clock_;
}

std::optional<ActivityRecord> ActivityLedger::record() const {
  const std::lock_guard lock(mutex_);
  return record_;
}

PushTokens ActivityLedger::tokens() const {
  const std::lock_guard lock(mutex_);
  PushTokens tokens;
  // An ended activity still on the Lock Screen keeps its token; only a dismissed one has none to
  // show.
  if (record_ && record_->life != ActivityLife::dismissed) tokens.activity = record_->pushToken;
  if (pushToStartAvailable()) tokens.pushToStart = pushToStartToken_;
  tokens.system = system_;
  tokens.offline = offline_;
  return tokens;
}

// Brings the activity up to the present and starts the step for whatever the caller does next.
// `step.at` is read once, so everything in one step shares the same time.
LedgerStep ActivityLedger::advanceLocked(ChangeSource source) {
  LedgerStep step;
  step.source = source;
  step.at = nowLocked();
  if (!record_) return step;
  // The record is moved out and put back on the next line; nothing may read `record_` in between.
  AdvancedRecord advanced = advanceActivity(std::move(*record_), step.at);
  record_ = std::move(advanced.record);
  step.passed = std::move(advanced.steps);
  // Once off the screen, the activity's token is no longer valid.
  if (record_->life == ActivityLife::dismissed) retireActivityTokenLocked(record_->dismissalDate);
  return step;
}

// Completes a step and queues it, handing a copy back to the caller. Call it last, since `after`
// is the record as it stands at this moment.
LedgerStep ActivityLedger::record(LedgerStep step) {
  step.after = record_;
  // True only for the first step since the queue was emptied, so whoever collects the steps needs
  // waking once, not for each.
  step.wake = steps_.empty();
  // A full queue drops its oldest step and counts it; `takeSteps` hands the count over with the
  // rest.
  if (steps_.size() == keptSteps) {
    steps_.pop_front();
    ++dropped_;
  }
  steps_.push_back(step);
  return step;
}

// Marks the current token invalid from `at`, but keeps it in `issued_` so that `deliver` can say
// when it ended. The first time given stands: later calls return early.
void ActivityLedger::retireActivityTokenLocked(Date at) {
  if (!record_ || record_->pushToken.empty()) return;
  const auto found = issued_.find(record_->pushToken);
  if (found == issued_.end() || found->second.invalidSince) return;
  found->second.invalidSince = at;
  retired_.push_back(record_->pushToken);
  // Only so many retired tokens are remembered. Once the oldest is erased, `deliver` answers for
  // it as for an unknown token.
  if (retired_.size() > keptRetiredTokens) {
    issued_.erase(retired_.front());
    retired_.pop_front();
  }
}

// Overwrites the record's token, so the old one must be retired first, and `record_` must hold an
// activity with its id already set.
void ActivityLedger::issueActivityTokenLocked() {
  record_->pushToken = makeToken_();
  issued_[record_->pushToken] = IssuedToken{record_->id, std::nullopt};
}

void ActivityLedger::startLocked(LedgerStep& step, const ActivityStart& start) {
  step.change = LedgerStep::Change::start;
  // Has to come before `record_` is replaced, because the old token is found through it. A new
  // start always takes the place of the activity before it.
  retireActivityTokenLocked(step.at);
  record_ = startActivity(start, step.at);
  // Ids count up from 1 and are not used again, so a caller holding an older id can be told that
  // its activity was replaced.
  record_->id = ++started_;
  issueActivityTokenLocked();
  step.notes.emplace_back("its push token: " + record_->pushToken);
}

LedgerStep ActivityLedger::start(ChangeSource source, const ActivityStart& start, std::optional<PushPayload> push) {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(source);
  startLocked(step, start);
  step.push = std::move(push);
  return record(std::move(step));
}

LedgerStep ActivityLedger::change(ChangeSource source, const ActivityChange& change, std::optional<PushPayload> push,
                                  std::optional<std::uint64_t> id) {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(source);
  step.change = change.kind == ActivityChange::Kind::end ? LedgerStep::Change::end : LedgerStep::Change::update;
  step.push = std::move(push);
  if (!record_) {
    step.refusal = ChangeRefusal{ChangeRefusal::Kind::noActivity, change.timestamp, Date{}, step.at};
    return record(std::move(step));
  }
  // With an `id`, the change is meant for that activity only: if activity 2 has started since, a
  // change for 1 is refused and 2 stays as it was. Without one, it goes to the current activity.
  if (id && record_->id != *id) {
    step.refusal = ChangeRefusal{ChangeRefusal::Kind::replaced, change.timestamp, record_->lastTimestamp, step.at};
    return record(std::move(step));
  }
  auto applied = applyChange(*record_, change, step.at);
  if (applied) {
    record_ = std::move(*applied);
    if (record_->life == ActivityLife::dismissed) retireActivityTokenLocked(step.at);
  } else {
    step.refusal = applied.error();
  }
  return record(std::move(step));
}

// The phone's side of a push the service has accepted: parses it, applies it and sets
// `step.outcome` on every path. `toStart` says which kind of token it came to. For an update the
// caller must have made sure that `record_` holds the token's activity, since it is read here
// without a check.
void ActivityLedger::applyPushLocked(LedgerStep& step, const PushDelivery& delivery, bool toStart) {
  // An update is the running activity's, read by its own widget.
  auto payload =
      parsePushPayload(delivery.payload, *extension_,
                       record_ && !toStart ? std::optional<std::string_view>(record_->attributes.type) : std::nullopt);
  if (!payload) {
    step.outcome = PhoneOutcome::dropped(std::move(payload.error().error));
    return;
  }
  const bool start = payload->event == PushEvent::start;
  if (start != toStart) {
    step.outcome = PhoneOutcome::dropped(platform::DecodingError::dataCorrupted(
        {"aps", "event"}, toStart ? "the push-to-start token takes only a start"
                                  : "a start goes to the app's push-to-start token, not an activity's"));
    return;
  }
  // Set only after both checks, so a dropped push leaves `step.push` empty.
  step.push = *payload;
  if (start) {
    startLocked(step, activityStartOf(*payload));
    // `startLocked` marked the step as a start; it is set back because the change came by push.
    step.change = LedgerStep::Change::push;
    step.outcome = PhoneOutcome::applied();
    return;
  }
  auto applied = applyChange(*record_, activityChangeOf(*payload), step.at);
  if (!applied) {
    step.outcome = outcomeOf(applied.error());
    return;
  }
  record_ = std::move(*applied);
  if (record_->life == ActivityLife::dismissed) retireActivityTokenLocked(step.at);
  step.outcome = PhoneOutcome::applied();
}

// The service's answer and the phone's outcome are separate. A token the service refuses never
// reaches the phone, while an accepted push is answered as accepted even if the phone then drops
// or ignores it.
LedgerStep ActivityLedger::deliver(const PushDelivery& delivery) {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(ChangeSource::push);
  step.change = LedgerStep::Change::push;
  const auto refuse = [&](ServiceReason reason, std::string detail) {
    step.answer = refusedAnswer(reason, delivery.apnsId, std::move(detail));
    return record(std::move(step));
  };

  // The token it goes to: an activity's, or the app's push-to-start token.
  bool toStart = false;
  std::optional<std::string> token = delivery.deviceToken;
  // Without a device token the ledger picks one itself: the push-to-start token for a start, else
  // the current activity's. That one may already be retired, so it goes through the same check
  // below as a token that was given.
  if (!token) {
    toStart = asksToStart(delivery.payload);
    if (toStart && pushToStartAvailable()) {
      token = pushToStartToken_;
    } else if (toStart) {
      return refuse(ServiceReason::BadDeviceToken,
                    "push-to-start tokens exist from iOS 17.2; the phone runs " + system_.toString());
    } else if (record_) {
      token = record_->pushToken;
    } else {
      return refuse(ServiceReason::BadDeviceToken, "no Live Activity has been started, so it has no push token");
    }
  } else if (*token == pushToStartToken_) {
    if (!pushToStartAvailable()) {
      return refuse(ServiceReason::BadDeviceToken,
                    "push-to-start tokens exist from iOS 17.2; the phone runs " + system_.toString());
    }
    toStart = true;
  }
  // The push-to-start token is not in `issued_`, so it must skip this lookup. For the others, a
  // token found here and still valid belongs to the activity in `record_`, which `applyPushLocked`
  // relies on.
  if (!toStart) {
    const auto issued = issued_.find(*token);
    if (issued == issued_.end()) return refuse(ServiceReason::BadDeviceToken, "the service never issued this token");
    if (issued->second.invalidSince) {
      step.answer = unregisteredAnswer(*issued->second.invalidSince, delivery.apnsId,
                                       "the token's activity left the phone, or the token was replaced, at " +
                                           unixTimeText(*issued->second.invalidSince));
      return record(std::move(step));
    }
  }
  step.answer = acceptedAnswer(delivery.apnsId, "");
  if (offline_) {
    // An expiration that was not given is not equal to 0, so such a push is kept, with no time
    // limit.
    if (delivery.options.expiration == 0) {
      step.outcome = PhoneOutcome::keptWhileOffline();
      step.notes.emplace_back("the phone is offline and apns-expiration is 0: the service does not keep it");
    } else {
      if (kept_)
        step.notes.emplace_back("it replaces the push the service kept before (apns-id " + kept_->delivery.apnsId +
                                ")");
      // Only one push is kept, the newest. Its token is stored with it because the activity's
      // token can change before the phone is back.
      kept_ = KeptPush{delivery, token, toStart};
      step.outcome = PhoneOutcome::keptWhileOffline();
    }
  } else {
    applyPushLocked(step, delivery, toStart);
  }
  // The outcome is set in each branch above, so it can be read here.
  step.answer->phone = step.outcome->header();
  return record(std::move(step));
}

// The clock moves first, so life steps that fall within the skipped time happen in this step. The
// skip is logged even when none do.
LedgerStep ActivityLedger::skip(double seconds) {
  const std::lock_guard lock(mutex_);
  clock_ = clock_.skipping(seconds);
  return record(advanceLocked(ChangeSource::clock));
}

LedgerStep ActivityLedger::advance() {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(ChangeSource::clock);
  // Nothing came due, so nothing is queued: calling this often doesn't fill the log or wake
  // anyone.
  if (step.passed.empty()) return step;
  return record(std::move(step));
}

LedgerStep ActivityLedger::setSystem(platform::SystemVersion system) {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(ChangeSource::clock);
  step.change = LedgerStep::Change::tokens;
  const bool had = pushToStartAvailable();
  system_ = system;
  // Only a change in whether the app has a push-to-start token is worth a logged step: going from
  // 17.0 to 17.1 ends here, from 17.1 to 17.2 goes on. The token itself is the same one when it
  // comes back.
  if (had == pushToStartAvailable()) return step;
  step.notes.emplace_back(had ? "the app has no push-to-start token on iOS " + system.toString()
                              : "the app's push-to-start token: " + pushToStartToken_);
  return record(std::move(step));
}

LedgerStep ActivityLedger::rotateActivityToken() {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(ChangeSource::clock);
  step.change = LedgerStep::Change::tokens;
  if (!record_ || record_->life == ActivityLife::dismissed) {
    step.notes.emplace_back("no Live Activity is on the phone: no token to change");
    return record(std::move(step));
  }
  // Copied before the new token overwrites it, for the note below.
  const std::string old = record_->pushToken;
  retireActivityTokenLocked(step.at);
  issueActivityTokenLocked();
  step.notes.emplace_back("the platform changed the activity's push token to " + record_->pushToken +
                          " (the old one, " + old + ", now gets 410)");
  return record(std::move(step));
}

LedgerStep ActivityLedger::setOffline(bool offline) {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(ChangeSource::clock);
  step.change = LedgerStep::Change::connectivity;
  if (offline_ == offline) return step;
  offline_ = offline;
  if (offline) {
    step.notes.emplace_back("the phone goes offline: the service keeps the newest push for it");
    return record(std::move(step));
  }
  step.notes.emplace_back("the phone is back online");
  if (kept_) {
    // Taken out before anything is decided, so the push gets one chance at most, whether it is
    // delivered, expired or without a valid token.
    KeptPush kept = std::move(*kept_);
    kept_.reset();
    const auto expiration = kept.delivery.options.expiration;
    // Whole seconds against the simulated clock: with an expiration of 1000, a phone back at
    // exactly 1000 still gets the push, and one back at 1001 doesn't.
    if (expiration && static_cast<double>(*expiration) < step.at.unixSeconds()) {
      step.notes.emplace_back("the kept push (apns-id " + kept.delivery.apnsId + ") expired at " +
                              unixTimeText(Date::fromUnixSeconds(static_cast<double>(*expiration))) +
                              ": not delivered");
    } else if (!kept.toStart && (!record_ || record_->pushToken != kept.token)) {
      step.notes.emplace_back("the kept push (apns-id " + kept.delivery.apnsId + ") went to a token no longer valid");
    } else {
      step.notes.emplace_back("the service delivers the push it kept (apns-id " + kept.delivery.apnsId + ")");
      applyPushLocked(step, kept.delivery, kept.toStart);
    }
  }
  return record(std::move(step));
}

// How long a caller may wait in real time before `advance` has something to do; empty when there
// is no activity or no further step in its life.
std::optional<double> ActivityLedger::realSecondsToNextStep() const {
  const std::lock_guard lock(mutex_);
  if (!record_) return std::nullopt;
  const std::optional<Date> next = nextLifeStep(*record_);
  if (!next) return std::nullopt;
  return clock_.realSecondsUntil(*next, realNow_());
}

// Moves the steps out and resets the queue and its count under one lock, so no step is handed over
// twice or lost in between. The next step recorded has `wake` set again.
ActivityLedger::Steps ActivityLedger::takeSteps() {
  const std::lock_guard lock(mutex_);
  Steps taken{{std::make_move_iterator(steps_.begin()), std::make_move_iterator(steps_.end())}, dropped_};
  steps_.clear();
  dropped_ = 0;
  return taken;
}

}  // namespace brindlex::host
