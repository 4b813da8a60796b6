// The activity's life: ordering by timestamp, stale, end and dismissal, the 8-hour end, and a
// clock moved on by hand. Each case runs a script of changes and clock moves from a start at
// t = 0 and compares the trace it leaves.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "host/push/activity_lifecycle.hpp"
#include "host/push/simulated_clock.hpp"

namespace brindlex::host {
namespace {

using platform::Date;

constexpr double hour = 3600;

// The base is 2025-12-30 08:00:00 UTC. RefusalsSayWhy spells out moments counted from it, so
// changing it here and in `since` also means changing those messages.
Date at(double seconds) { return Date::fromUnixSeconds(1767081600 + seconds); }
double since(Date date) { return date.unixSeconds() - 1767081600; }

// The life never reads the data, which stays coded: any distinct texts do.
std::string paused(double elapsed) { return R"({"phase":"paused","elapsed":)" + std::to_string(elapsed) + "}"; }
const CodedAttributes walk{"RecordingActivityAttributes", R"({"title":"Walk"})", "Walk"};

// Script steps. Times are seconds after the start, on the phone's clock.
struct Update {
  double timestamp;
  // Without a value the update carries no stale date, and the one set before is dropped, not kept.
  std::optional<double> stale = std::nullopt;
  // Any negative value counts as "not given", so a script can't place a change before the start
  // this way. An update stamped before the start has to give its own `now`, as Update{-5,
  // std::nullopt, 1} does.
  double now = -1;  // -1: the timestamp
};
struct End {
  double timestamp;
  // Without a value the ended activity stays for 4 hours after its end; a later date than that is
  // cut to the same 4 hours.
  std::optional<double> dismissal = std::nullopt;
  double now = -1;
};
struct Skip {
  double seconds;
};
using Step = std::variant<Update, End, Skip>;

// Writes a number without trailing zeros. std::to_string gives six decimals, so 14500 arrives as
// "14500.000000", loses its zeros up to the point and then the point itself. The point keeps the
// zeros of the whole part from being stripped.
std::string number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Runs `steps` on an activity started at 0 (stamped 0, stale at `startStale`) and tells what
// each step did: "update 10: applied, active", "skip 3600: stale at 1800", ….
std::string trace(const std::vector<Step>& steps, std::optional<double> startStale = std::nullopt) {
  SimulatedClock clock;
  const Date realStart = at(0);
  ActivityStart start{walk, paused(0), at(0), std::nullopt, std::nullopt};
  if (startStale) start.staleDate = at(*startStale);
  ActivityRecord record = startActivity(start, clock.at(realStart));
  std::string out = std::string(name(record.life));
  // Applies one update or end to `record` and adds the outcome to `out`. The phone's time comes
  // from the step itself and not from `clock`, which only skips move: an update at 300 may follow
  // a skip to 200.
  auto change = [&](ActivityChange::Kind kind, double timestamp, double now, std::optional<double> stale,
                    std::optional<double> dismissal) {
    ActivityChange c;
    c.kind = kind;
    c.timestamp = at(timestamp);
    c.state = paused(timestamp);
    if (stale) c.staleDate = at(*stale);
    if (dismissal) c.dismissalDate = at(*dismissal);
    const Date phoneNow = now < 0 ? at(timestamp) : at(now);
    // Life steps due by now are taken first, so the change meets the activity as it stands at that
    // moment. They don't appear in the trace, since only the record is kept.
    record = advanceActivity(std::move(record), phoneNow).record;
    auto applied = applyChange(record, c, phoneNow);
    out += kind == ActivityChange::Kind::update ? "; update " : "; end ";
    out += number(timestamp) + ": ";
    // A refused change returns before `record` is replaced, so the next step goes on from the
    // record as it was.
    if (!applied) {
      out += applied.error().kind == ChangeRefusal::Kind::outdated ? "outdated" : "not running";
      return;
    }
    record = std::move(*applied);
    out += "applied, " + std::string(name(record.life));
    if (record.life == ActivityLife::ended) out += " until " + number(since(record.dismissalDate));
  };
  // Real time stands still for the whole script, so the phone's time at a skip is the sum of the
  // skips so far.
  Date realNow = realStart;
  for (const Step& step : steps) {
    if (const auto* update = std::get_if<Update>(&step)) {
      change(ActivityChange::Kind::update, update->timestamp, update->now, update->stale, std::nullopt);
    } else if (const auto* end = std::get_if<End>(&step)) {
      change(ActivityChange::Kind::end, end->timestamp, end->now, std::nullopt, end->dismissal);
    } else {
      // Skipping returns a new clock and leaves the old one alone, so the result has to be
      // assigned. For a negative skip it equals the old one.
      clock = clock.skipping(std::get<Skip>(step).seconds);
      const AdvancedRecord advanced = advanceActivity(std::move(record), clock.at(realNow));
      // The record was moved into the call above, so it has to be put back before anything reads
      // it again.
      record = advanced.record;
      out += "; skip " + number(std::get<Skip>(step).seconds) + ":";
      // The time shown is when a step was due, not where the skip landed: skipping 3600 past a
      // stale date of 1800 gives "stale at 1800".
      for (const LifeStep& life : advanced.steps)
        out += " " + std::string(name(life.life)) + " at " + number(since(life.at));
      if (advanced.steps.empty()) out += " nothing";
    }
  }
  return out;
}

TEST(ActivityLifecycle, FollowsTheScript) {
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::string trace;
    std::optional<double> startStale = std::nullopt;
  };
  // An end at 100 lasts until 100 + 4 × 3600 = 14500. Without an end, the activity ends at 8 ×
  // 3600 = 28800 and is dismissed 4 hours later, at 43200. A skip of 13 hours, 46800, passes both
  // and lists them in order. A stale date at 9 hours comes after the end and has no effect.
  const std::vector<Case> cases{
      {"later timestamps apply",
       {Update{10}, Update{20}},
       "active; update 10: applied, active; update 20: applied, active"},
      {"an older timestamp is ignored",
       {Update{20}, Update{10, std::nullopt, 30}},
       "active; update 20: applied, active; update 10: outdated"},
      {"an equal timestamp applies",
       {Update{20}, Update{20}},
       "active; update 20: applied, active; update 20: applied, active"},
      {"older than the start", {Update{-5, std::nullopt, 1}}, "active; update -5: outdated"},
      {"stale once the stale date passes",
       {Update{10, 1800}, Skip{hour}},
       "active; update 10: applied, active; skip 3600: stale at 1800"},
      {"an update after the stale date, without one, is active again",
       {Update{10, 100}, Skip{200}, Update{300}},
       "active; update 10: applied, active; skip 200: stale at 100; update 300: applied, active"},
      {"a stale date already past marks it stale at once", {Update{10, 5}}, "active; update 10: applied, stale"},
      {"a start's own stale date", {Skip{50}}, "active; skip 50: stale at 20", 20},
      {"end keeps it 4 hours by default",
       {End{100}, Skip{4 * hour + 100}},
       "active; end 100: applied, ended until 14500; skip 14500: dismissed at 14500"},
      {"end with a dismissal date",
       {End{100, 400}, Skip{300}, Skip{100}},
       "active; end 100: applied, ended until 400; skip 300: nothing; skip 100: dismissed at 400"},
      {"a past dismissal date removes it at once", {End{100, 50}}, "active; end 100: applied, dismissed"},
      {"a dismissal date past 4 hours is cut to 4 hours",
       {End{100, 10 * hour}},
       "active; end 100: applied, ended until 14500"},
      {"an ended activity takes no more updates",
       {End{100}, Update{200}},
       "active; end 100: applied, ended until 14500; "
       "update 200: not running"},
      {"the platform ends it after 8 hours, then 4 hours on the Lock Screen",
       {Skip{7 * hour}, Skip{hour}, Skip{4 * hour}},
       "active; skip 25200: nothing; skip 3600: ended at 28800; skip 14400: dismissed at 43200"},
      {"one long skip takes every step in order",
       {Update{10, 60}, Skip{13 * hour}},
       "active; update 10: applied, active; skip 46800: stale at 60 ended at 28800 dismissed at 43200"},
      {"a stale date after the 8 hours never comes",
       {Update{10, 9 * hour}, Skip{9 * hour}},
       "active; update 10: applied, active; skip 32400: ended at 28800"},
      {"a skip backwards or of nothing does nothing",
       {Skip{-hour}, Skip{0}},
       "active; skip -3600: nothing; skip 0: nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(trace(c.steps, c.startStale), c.trace);
  }
}

TEST(ActivityLifecycle, TellsWhenItWillNextChange) {
  ActivityRecord record = startActivity({walk, paused(0), at(0), at(100), std::nullopt}, at(0));
  EXPECT_EQ(nextLifeStep(record), at(100));
  // A step is due at its very moment: advancing to exactly 100 already makes the activity stale,
  // which leaves the 8-hour end as the next change.
  record = advanceActivity(record, at(100)).record;
  EXPECT_EQ(nextLifeStep(record), at(8 * hour));
  record = *applyChange(
      record, ActivityChange{ActivityChange::Kind::end, at(200), std::nullopt, std::nullopt, at(900), std::nullopt},
      at(200));
  // An end without a content state keeps the last one.
  EXPECT_EQ(record.state, paused(0));
  // The dismissal date replaces the 8-hour end as the next change. It is kept as given, since 900
  // lies well within 4 hours of the end at 200.
  EXPECT_EQ(nextLifeStep(record), at(900));
  record = advanceActivity(record, at(900)).record;
  EXPECT_EQ(record.life, ActivityLife::dismissed);
  // Dismissed is the last stage, so there is no further change to wait for.
  EXPECT_EQ(nextLifeStep(record), std::nullopt);
}

TEST(ActivityLifecycle, RefusalsSayWhy) {
  const ActivityRecord record = startActivity({walk, paused(0), at(50), std::nullopt, std::nullopt}, at(0));
  // The order is judged by timestamps alone: the start is stamped 50, so 40 is refused although
  // the phone's clock has reached 60.
  const auto outdated = applyChange(record, ActivityChange{ActivityChange::Kind::update, at(40)}, at(60));
  // Ends the test if the change was accepted, as there would be no error to read below.
  ASSERT_FALSE(outdated.has_value());
  EXPECT_EQ(outdated.error().message(),
            "older than the last change applied: timestamp 1767081640 (2025-12-30 08:00:40 UTC) is before "
            "1767081650 (2025-12-30 08:00:50 UTC)");
  // Stamped 60 but applied at 70 on the phone's clock, and the message below gives 70 as the end.
  // The update after it is stamped 80, later than both, so only the ended life can refuse it.
  const ActivityRecord ended = *applyChange(record, ActivityChange{ActivityChange::Kind::end, at(60)}, at(70));
  const auto late = applyChange(ended, ActivityChange{ActivityChange::Kind::update, at(80)}, at(80));
  ASSERT_FALSE(late.has_value());
  EXPECT_EQ(late.error().message(),
            "the Live Activity ended at 1767081670 (2025-12-30 08:01:10 UTC) and takes no more updates");
}

TEST(SimulatedClock, SkipsForwardOnly) {
  const SimulatedClock clock = SimulatedClock{}.skipping(hour);
  EXPECT_EQ(clock.at(at(0)), at(hour));
  EXPECT_EQ(clock.skipping(-hour), clock);
  EXPECT_EQ(clock.skipping(std::numeric_limits<double>::quiet_NaN()), clock);
  // A skip over the limit is ignored as a whole, not shortened to the limit.
  EXPECT_EQ(clock.skipping(SimulatedClock::maxSkip + 1), clock);
  // Real time left until the phone shows a moment: shortened by what was skipped.
  EXPECT_EQ(clock.realSecondsUntil(at(hour + 30), at(0)), 30);
  // The phone is already an hour on, so this moment has passed and the wait is 0, not negative.
  EXPECT_EQ(clock.realSecondsUntil(at(10), at(0)), 0);
}

}  // namespace
}  // namespace brindlex::host
