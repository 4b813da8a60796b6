#pragma once

#include <concepts>
#include <optional>

#include "platform/core/date.hpp"

namespace platform {

/// How much an entry matters to the user, for the host's ordering of stacked widgets: a score
/// (higher matters more) and for how many seconds from the entry's date it holds.
struct TimelineEntryRelevance {
  double score = 0;
  double duration = 0;

  friend constexpr bool operator==(TimelineEntryRelevance, TimelineEntryRelevance) = default;
};

/// One entry of a widget's timeline: a value with a `date`, the moment from which the host may
/// show it. An entry may give its relevance with `relevance()`; without one it has none.
template <class E>
concept TimelineEntry = std::copy_constructible<E> && requires(const E& entry) {
  { entry.date } -> std::convertible_to<Date>;
};

/// The entry's relevance: its own `relevance()`, or none when it gives none.
template <TimelineEntry E>
[[nodiscard]] std::optional<TimelineEntryRelevance> relevanceOf(const E& entry) {
  if constexpr (requires {
                  { entry.relevance() } -> std::convertible_to<std::optional<TimelineEntryRelevance>>;
                }) {
    return entry.relevance();
  } else {
    return std::nullopt;
  }
}

}  // namespace platform
