#pragma once

#include <concepts>
#include <functional>

#include "platform/widget/clock.hpp"
#include "platform/widget/timeline.hpp"
#include "platform/widget/timeline_entry.hpp"
#include "platform/widget/timeline_provider_context.hpp"

namespace platform {

/// What a provider's `getSnapshot` calls with its entry.
template <TimelineEntry Entry>
using SnapshotCompletion = std::function<void(Entry)>;

/// What a provider's `getTimeline` calls with its timeline.
template <TimelineEntry Entry>
using TimelineCompletion = std::function<void(Timeline<Entry>)>;

/// What answers the host's three requests for a static widget's entries:
///   - `placeholder(context, clock)` returns an entry to draw while nothing else is known;
///   - `getSnapshot(context, completion, clock)` hands one entry for a quick look (the gallery);
///   - `getTimeline(context, completion, clock)` hands the entries to show and when to reload.
/// The host passes its clock, which tells "now"; providers give it a wall-clock default so that
/// they can be called with the context (and completion) alone.
template <class P>
concept TimelineProvider = requires {
  typename P::Entry;
}
&&TimelineEntry<typename P::Entry>&& requires(const P& provider, const TimelineProviderContext& context,
                                              const Clock& clock, SnapshotCompletion<typename P::Entry> snapshot,
                                              TimelineCompletion<typename P::Entry> timeline) {
  { provider.placeholder(context, clock) } -> std::same_as<typename P::Entry>;
  provider.getSnapshot(context, std::move(snapshot), clock);
  provider.getTimeline(context, std::move(timeline), clock);
};

}  // namespace platform
