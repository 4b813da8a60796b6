#pragma once

#include <utility>
#include <vector>

#include "platform/widget/timeline_entry.hpp"
#include "platform/widget/timeline_reload_policy.hpp"

namespace platform {

/// What a provider hands the host: the entries to show, in date order, and when to ask again.
template <TimelineEntry Entry>
struct Timeline {
  std::vector<Entry> entries;
  TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd();

  Timeline(std::vector<Entry> list, TimelineReloadPolicy reloadPolicy)
      : entries(std::move(list)), policy(reloadPolicy) {}
};

}  // namespace platform
