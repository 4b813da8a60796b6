#pragma once

#include <concepts>

#include "platform/intents/system_intent.hpp"

namespace platform {

/// A system intent that a Live Activity's button runs, in the process where the app that owns
/// the activity can act on it.
template <class Self>
struct LiveActivityIntent : SystemIntent<Self> {};

/// Whether `I` satisfies the Live Activity intent contract (and so the system and app ones).
template <class I>
concept IsLiveActivityIntent =
    IsAppIntent<I> && std::derived_from<I, SystemIntent<I>> && std::derived_from<I, LiveActivityIntent<I>>;

}  // namespace platform
