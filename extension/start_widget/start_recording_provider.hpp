#pragma once

#include "extension/start_widget/start_recording_entry.hpp"
#include "platform/widget/clock.hpp"
#include "platform/widget/timeline_provider.hpp"
#include "platform/widget/timeline_provider_context.hpp"

namespace brindlex {

/// The start-recording widget's provider. Every answer is one entry dated now (read once per
/// call, from `clock`) whatever the context says, and the timeline never asks to be reloaded.
/// It keeps nothing between calls; each completion runs once, on the calling thread, before
/// the call returns.
struct StartRecordingProvider {
  using Entry = StartRecordingEntry;

  [[nodiscard]] StartRecordingEntry placeholder(const platform::TimelineProviderContext& context,
                                                const platform::Clock& clock = {}) const;
  void getSnapshot(const platform::TimelineProviderContext& context,
                   const platform::SnapshotCompletion<StartRecordingEntry>& completion,
                   const platform::Clock& clock = {}) const;
  void getTimeline(const platform::TimelineProviderContext& context,
                   const platform::TimelineCompletion<StartRecordingEntry>& completion,
                   const platform::Clock& clock = {}) const;
};

static_assert(platform::TimelineProvider<StartRecordingProvider>);

}  // namespace brindlex
