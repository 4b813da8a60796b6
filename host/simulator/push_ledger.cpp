#include "host/simulator/push_ledger.hpp"

#include <utility>

namespace brindlex::host {

using platform::Date;

ActivityLedger::ActivityLedger(std::function<Date()> realNow) : realNow_(std::move(realNow)) {}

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

LedgerStep ActivityLedger::advanceLocked(ChangeSource source) {
  LedgerStep step;
  step.source = source;
  step.at = nowLocked();
  if (!record_) return step;
  AdvancedRecord advanced = advanceActivity(std::move(*record_), step.at);
  record_ = std::move(advanced.record);
  step.passed = std::move(advanced.steps);
  return step;
}

LedgerStep ActivityLedger::record(LedgerStep step) {
  step.after = record_;
  step.wake = steps_.empty();
  if (steps_.size() == keptSteps) {
    steps_.pop_front();
    ++dropped_;
  }
  steps_.push_back(step);
  return step;
}

LedgerStep ActivityLedger::start(ChangeSource source, const ActivityStart& start, std::optional<PushPayload> push) {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(source);
  step.change = LedgerStep::Change::start;
  record_ = startActivity(start, step.at);
  record_->id = ++started_;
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
  if (id && record_->id != *id) {
    step.refusal = ChangeRefusal{ChangeRefusal::Kind::replaced, change.timestamp, record_->lastTimestamp, step.at};
    return record(std::move(step));
  }
  auto applied = applyChange(*record_, change, step.at);
  if (applied) {
    record_ = std::move(*applied);
  } else {
    step.refusal = applied.error();
  }
  return record(std::move(step));
}

LedgerStep ActivityLedger::skip(double seconds) {
  const std::lock_guard lock(mutex_);
  clock_ = clock_.skipping(seconds);
  return record(advanceLocked(ChangeSource::clock));
}

LedgerStep ActivityLedger::advance() {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(ChangeSource::clock);
  if (step.passed.empty()) return step;
  return record(std::move(step));
}

LedgerStep ActivityLedger::refusePush(std::string because) {
  const std::lock_guard lock(mutex_);
  LedgerStep step = advanceLocked(ChangeSource::push);
  step.change = LedgerStep::Change::refusedPush;
  step.refusedBecause = std::move(because);
  return record(std::move(step));
}

std::optional<double> ActivityLedger::realSecondsToNextStep() const {
  const std::lock_guard lock(mutex_);
  if (!record_) return std::nullopt;
  const std::optional<Date> next = nextLifeStep(*record_);
  if (!next) return std::nullopt;
  return clock_.realSecondsUntil(*next, realNow_());
}

ActivityLedger::Steps ActivityLedger::takeSteps() {
  const std::lock_guard lock(mutex_);
  Steps taken{{std::make_move_iterator(steps_.begin()), std::make_move_iterator(steps_.end())}, dropped_};
  steps_.clear();
  dropped_ = 0;
  return taken;
}

}  // namespace brindlex::host
