#pragma once

#include "platform/intents/intent_catalog.hpp"

namespace brindlex {

/// The extension's intents by type name: pause, resume and stop recording, in that order.
[[nodiscard]] platform::IntentCatalog recordingIntentCatalog();

}  // namespace brindlex
