/*
 * Looks intents up by exact type name in a linear search, and starts the one found through its
 * entry's function pointer.
 */
#include "platform/intents/intent_catalog.hpp"

#include <algorithm>
#include <string>

#if BRINDLEX_WITH_RUNTIME
#include <boost/asio/awaitable.hpp>
#endif

namespace platform {

const IntentCatalog::Entry* IntentCatalog::find(std::string_view typeName) const noexcept {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.typeName == typeName; });
  // Points into `entries_`, so it must not outlive the catalog.
  return found == entries_.end() ? nullptr : &*found;
}

#if BRINDLEX_WITH_RUNTIME
std::expected<IntentOperation, UnknownIntentError> IntentCatalog::perform(std::string_view typeName) const {
  const Entry* entry = find(typeName);
  if (entry == nullptr) return std::unexpected(UnknownIntentError{std::string(typeName)});
  // The entry's function is a coroutine, so the intent is made only once the operation is awaited.
  return entry->perform();
}

std::expected<IntentOperation, UnknownIntentError> IntentCatalog::perform(IntentReference reference) const {
  return perform(reference.typeName);
}
#endif

}  // namespace platform
