#pragma once

#include "platform/intents/app_intent.hpp"

namespace platform {

/// An intent that the system itself runs on the user's behalf (from a widget or an activity),
/// not only the user through search or shortcuts.
template <class Self>
struct SystemIntent : AppIntent<Self> {};

}  // namespace platform
