/*
 * Answers placeholder, snapshot and timeline requests with the same kind of entry, built by one
 * helper from the caller's clock. The placeholder is returned directly, while the other two go
 * through a completion.
 */
#include "extension/start_widget/start_recording_provider.hpp"

#include <utility>
#include <vector>

namespace brindlex {

namespace {

// The date comes only from the clock passed in, so a fixed clock makes the answers repeatable: one
// fixed at Date{700000000} gives an entry with that date every time.
StartRecordingEntry entryNow(const platform::Clock& clock) { return StartRecordingEntry{clock.now()}; }

}  // namespace

StartRecordingEntry StartRecordingProvider::placeholder(const platform::TimelineProviderContext&,
                                                        const platform::Clock& clock) const {
  return entryNow(clock);
}

void StartRecordingProvider::getSnapshot(const platform::TimelineProviderContext&,
                                         const platform::SnapshotCompletion<StartRecordingEntry>& completion,
                                         const platform::Clock& clock) const {
  completion(entryNow(clock));
}

void StartRecordingProvider::getTimeline(const platform::TimelineProviderContext&,
                                         const platform::TimelineCompletion<StartRecordingEntry>& completion,
                                         const platform::Clock& clock) const {
  // What the widget draws doesn't depend on the date, so one entry holds for good.
  completion(platform::Timeline<StartRecordingEntry>({entryNow(clock)}, platform::TimelineReloadPolicy::never()));
}

}  // namespace brindlex
