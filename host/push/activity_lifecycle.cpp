/*
 * Carries a Live Activity record through its life with functions that take values and return
 * values: one builds the record, one moves it forward as time passes, one applies an update or an
 * end. The caller passes the current time in; nothing here reads a clock. A record should be
 * advanced to the moment before a change is applied, because the change is judged by the life
 * stored in the record. One private function picks the next timed step, so the forecast and the
 * actual advance agree.
 */
#include "host/push/activity_lifecycle.hpp"

#include "host/push/push_time_text.hpp"

namespace brindlex::host {

using platform::Date;

std::string_view name(ActivityLife life) noexcept {
  switch (life) {
    case ActivityLife::active: return "active";
    case ActivityLife::stale: return "stale";
    case ActivityLife::ended: return "ended";
    case ActivityLife::dismissed: return "dismissed";
  }
  return "active";
}

std::string_view describe(LifeStep::Cause cause) noexcept {
  switch (cause) {
    case LifeStep::Cause::staleDatePassed: return "its stale date passed: it shows as stale";
    case LifeStep::Cause::longestActivePassed: return "8 hours after its start the platform ended it";
    case LifeStep::Cause::dismissalDatePassed: return "its dismissal date passed: it left the Lock Screen";
  }
  return "";
}

std::string ChangeRefusal::message() const {
  if (kind == Kind::noActivity) return "no Live Activity has been started";
  if (kind == Kind::replaced) return "that Live Activity is gone: another has taken its place";
  if (kind == Kind::notRunning) {
    return "the Live Activity ended at " + unixTimeText(endedAt) + " and takes no more updates";
  }
  return "older than the last change applied: timestamp " + unixTimeText(timestamp) + " is before " +
         unixTimeText(lastTimestamp);
}

ActivityRecord startActivity(const ActivityStart& start, Date now) {
  ActivityRecord record;
  record.attributes = start.attributes;
  record.state = start.state;
  record.startedAt = now;
  record.lastTimestamp = start.timestamp;
  record.staleDate = start.staleDate;
  record.relevanceScore = start.relevanceScore;
  // A stale date equal to `now` already counts as passed, matching the `<=` test in
  // `advanceActivity`.
  record.life = start.staleDate && *start.staleDate <= now ? ActivityLife::stale : ActivityLife::active;
  return record;
}

namespace {

// The step `nextLifeStep` finds, with its cause.
std::optional<LifeStep> pendingStep(const ActivityRecord& record) {
  const Date longestActive = record.startedAt.addingTimeInterval(longestActiveSeconds);
  switch (record.life) {
    case ActivityLife::active:
      // Staleness is a step only if it comes before the 8-hour end. With a start at 0 and a stale
      // date of 28800 or later, the record goes from active straight to ended.
      if (record.staleDate && *record.staleDate < longestActive) {
        return LifeStep{LifeStep::Cause::staleDatePassed, ActivityLife::stale, *record.staleDate};
      }
      [[fallthrough]];
    case ActivityLife::stale: return LifeStep{LifeStep::Cause::longestActivePassed, ActivityLife::ended, longestActive};
    case ActivityLife::ended:
      return LifeStep{LifeStep::Cause::dismissalDatePassed, ActivityLife::dismissed, record.dismissalDate};
    case ActivityLife::dismissed: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Date> nextLifeStep(const ActivityRecord& record) {
  const std::optional<LifeStep> step = pendingStep(record);
  if (!step) return std::nullopt;
  return step->at;
}

AdvancedRecord advanceActivity(ActivityRecord record, Date now) {
  AdvancedRecord out{std::move(record), {}};
  // At most three steps (stale, ended, dismissed): each one moves the life forward.
  while (const std::optional<LifeStep> step = pendingStep(out.record)) {
    // Steps are dated by when they fell due, not by `now`, so one late call gives the same record
    // as several timely ones. Started at 0 without a stale date and advanced to 50000, it ends at
    // 28800 and is dismissed at 43200.
    if (!(step->at <= now)) break;
    ActivityRecord& next = out.record;
    next.life = step->life;
    // The dismissal date must be set before the next turn of the loop, where `pendingStep` reads
    // it for the ended record.
    if (step->cause == LifeStep::Cause::longestActivePassed) {
      next.endedAt = step->at;
      next.dismissalDate = step->at.addingTimeInterval(longestEndedSeconds);
    }
    out.steps.push_back(*step);
  }
  return out;
}

std::expected<ActivityRecord, ChangeRefusal> applyChange(const ActivityRecord& record, const ActivityChange& change,
                                                         Date now) {
  if (record.life == ActivityLife::ended || record.life == ActivityLife::dismissed) {
    return std::unexpected(ChangeRefusal{ChangeRefusal::Kind::notRunning, change.timestamp, record.lastTimestamp,
                                         record.endedAt.value_or(now)});
  }
  if (change.timestamp < record.lastTimestamp) {
    return std::unexpected(
        ChangeRefusal{ChangeRefusal::Kind::outdated, change.timestamp, record.lastTimestamp, Date{}});
  }
  ActivityRecord next = record;
  next.lastTimestamp = change.timestamp;
  if (change.state) next.state = *change.state;
  // Unlike the state, these are overwritten even when absent, so an update that names no stale
  // date clears the old one and makes a stale activity active again.
  next.staleDate = change.staleDate;
  next.relevanceScore = change.relevanceScore;
  if (change.kind == ActivityChange::Kind::update) {
    next.life = next.staleDate && *next.staleDate <= now ? ActivityLife::stale : ActivityLife::active;
    return next;
  }
  // The end is dated by the phone's `now`, not by the change's own timestamp.
  next.endedAt = now;
  const Date latest = now.addingTimeInterval(longestEndedSeconds);
  const Date wanted = change.dismissalDate.value_or(latest);
  if (wanted <= now) {
    next.life = ActivityLife::dismissed;
    next.dismissalDate = now;
  } else {
    next.life = ActivityLife::ended;
    // With `now` at 1000 the latest stay is until 15400: a wanted 5000 is kept, and 20000 becomes
    // 15400.
    next.dismissalDate = wanted < latest ? wanted : latest;
  }
  return next;
}

}  // namespace brindlex::host
