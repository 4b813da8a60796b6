/*
 * Exercises StartRecordingProvider through its three requests, placeholder, snapshot and timeline,
 * largely against clocks the tests control. Each answer must be a single entry dated by one
 * reading of the clock, whatever the context, and a timeline must carry the policy of never
 * reloading. The latter two hand their answer to a completion, which has to run exactly once
 * before the call returns; the tests depend on this, since they read the captured results straight
 * afterwards.
 */
#include "extension/start_widget/start_recording_provider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/widget/timeline_entry.hpp"

namespace brindlex {
namespace {

using platform::Clock;
using platform::Date;
using platform::Timeline;
using platform::TimelineProviderContext;
using platform::TimelineReloadPolicy;
using platform::WidgetFamily;

// A clock that answers each reading with the next of its dates, and counts the readings.
struct SteppingClock {
  std::vector<Date> dates;
  // Shared, because the Clock gets its own copy of the pointer, and the test still has to see the
  // count from outside.
  std::shared_ptr<std::size_t> readings = std::make_shared<std::size_t>(0);

  [[nodiscard]] Clock clock() const {
    // Copies of the dates and the counter's pointer go into the lambda, so the Clock doesn't refer
    // back to this object. A reading past the last date makes at() throw, so an extra one can't go
    // unnoticed.
    return Clock([dates = dates, readings = readings] { return dates.at((*readings)++); });
  }
};

// A default context, a small accessory one, and one of zero size, so that an answer drawn from
// family or size would stand out.
const TimelineProviderContext contexts[] = {
    {},
    {WidgetFamily::accessoryCircular, {72, 72}, true},
    {WidgetFamily::systemLarge, {0, 0}, false},
};

TEST(StartRecordingProviderTest, EveryAnswerIsOneEntryDatedNowWhateverTheContext) {
  const StartRecordingProvider provider;
  for (const TimelineProviderContext& context : contexts) {
    const Clock clock = Clock::fixed(Date{700000000.5});

    EXPECT_EQ(provider.placeholder(context, clock), StartRecordingEntry{Date{700000000.5}});

    // Starts empty, so a completion that never ran would fail the comparison below.
    std::optional<StartRecordingEntry> snapshot;
    provider.getSnapshot(
        context, [&](StartRecordingEntry entry) { snapshot = entry; }, clock);
    EXPECT_EQ(snapshot, StartRecordingEntry{Date{700000000.5}});

    std::vector<StartRecordingEntry> entries;
    std::optional<TimelineReloadPolicy> policy;
    provider.getTimeline(
        context,
        [&](const Timeline<StartRecordingEntry>& timeline) {
          entries = timeline.entries;
          policy = timeline.policy;
        },
        clock);
    EXPECT_EQ(entries, std::vector{StartRecordingEntry{Date{700000000.5}}});
    EXPECT_EQ(policy, TimelineReloadPolicy::never());
  }
}

TEST(StartRecordingProviderTest, ReadsTheClockOncePerCall) {
  const StartRecordingProvider provider;
  // With three dates and three calls, each call must take the next date: 1, 2, 3. A second reading
  // in one call would push the later dates on.
  const SteppingClock stepping{{Date{1}, Date{2}, Date{3}}};
  const Clock clock = stepping.clock();

  EXPECT_EQ(provider.placeholder({}, clock).date, Date{1});
  std::optional<Date> snapshotDate;
  provider.getSnapshot(
      {}, [&](StartRecordingEntry entry) { snapshotDate = entry.date; }, clock);
  EXPECT_EQ(snapshotDate, Date{2});
  std::optional<Date> timelineDate;
  provider.getTimeline(
      {}, [&](const Timeline<StartRecordingEntry>& timeline) { timelineDate = timeline.entries.at(0).date; }, clock);
  EXPECT_EQ(timelineDate, Date{3});
  EXPECT_EQ(*stepping.readings, 3u);
}

TEST(StartRecordingProviderTest, CompletesExactlyOnceBeforeReturning) {
  const StartRecordingProvider provider;
  int snapshots = 0;
  provider.getSnapshot({}, [&](StartRecordingEntry) { ++snapshots; });
  // Read right after the call, so a completion put off until later would still show 0 here.
  EXPECT_EQ(snapshots, 1);

  int timelines = 0;
  provider.getTimeline({}, [&](const Timeline<StartRecordingEntry>&) { ++timelines; });
  EXPECT_EQ(timelines, 1);
}

TEST(StartRecordingProviderTest, OnTheWallClockTheDateLiesWithinTheCall) {
  const StartRecordingProvider provider;

  // No exact date can be expected from the real clock, so readings before and after the call bound
  // it.
  const Date beforePlaceholder = Date::now();
  const Date placeholder = provider.placeholder({}).date;
  EXPECT_GE(placeholder, beforePlaceholder);
  EXPECT_LE(placeholder, Date::now());

  std::vector<StartRecordingEntry> entries;
  std::optional<TimelineReloadPolicy> policy;
  const Date before = Date::now();
  provider.getTimeline({}, [&](const Timeline<StartRecordingEntry>& timeline) {
    entries = timeline.entries;
    policy = timeline.policy;
  });
  const Date after = Date::now();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_GE(entries[0].date, before);
  EXPECT_LE(entries[0].date, after);
  EXPECT_EQ(policy, TimelineReloadPolicy::never());
}

TEST(StartRecordingProviderTest, TwoTimelinesDifferOnlyInTheirEntrysDate) {
  const StartRecordingProvider provider;
  std::vector<Timeline<StartRecordingEntry>> timelines;
  for (const double seconds : {10.0, 20.0}) {
    provider.getTimeline(
        {}, [&](const Timeline<StartRecordingEntry>& timeline) { timelines.push_back(timeline); },
        Clock::fixed(Date{seconds}));
  }
  ASSERT_EQ(timelines.size(), 2u);
  EXPECT_EQ(timelines[0].policy, timelines[1].policy);
  EXPECT_EQ(timelines[0].entries, std::vector{StartRecordingEntry{Date{10}}});
  EXPECT_EQ(timelines[1].entries, std::vector{StartRecordingEntry{Date{20}}});
}

TEST(StartRecordingProviderTest, TheEntryGivesNoRelevance) {
  EXPECT_EQ(platform::relevanceOf(StartRecordingEntry{Date{5}}), std::nullopt);
}

}  // namespace
}  // namespace brindlex
