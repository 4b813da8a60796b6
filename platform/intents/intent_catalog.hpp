#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/intents/app_intent.hpp"
#include "platform/intents/intent_result.hpp"
#include "platform/localization/localized_string_resource.hpp"
#include "platform/view/intent_reference.hpp"

#if BRINDLEX_WITH_RUNTIME
#include <expected>
#include <utility>

#include "platform/intents/intent_operation.hpp"
#include "platform/intents/unknown_intent_error.hpp"
#endif

namespace platform {

/// The intents an extension offers, by type name, so that the host can run the intent a button
/// carries (an `IntentReference`) without knowing its type.
class IntentCatalog {
 public:
  struct Entry {
    std::string_view typeName;
    LocalizedStringResource (*title)();
#if BRINDLEX_WITH_RUNTIME
    /// Makes a fresh intent and starts its `perform`.
    IntentOperation (*perform)();
#endif
  };

  /// The catalog of `Intents`, in that order. Their type names must differ.
  template <IsAppIntent... Intents>
  [[nodiscard]] static IntentCatalog of() {
    static_assert(haveDistinctNames<Intents...>(), "two intents of a catalog share a type name");
#if BRINDLEX_WITH_RUNTIME
    return IntentCatalog({Entry{Intents::typeName, &Intents::title, &performFresh<Intents>}...});
#else
    return IntentCatalog({Entry{Intents::typeName, &Intents::title}...});
#endif
  }

  [[nodiscard]] std::span<const Entry> entries() const noexcept { return entries_; }

  /// The entry named `typeName` exactly, or null.
  [[nodiscard]] const Entry* find(std::string_view typeName) const noexcept;
  [[nodiscard]] bool contains(IntentReference reference) const noexcept { return find(reference.typeName) != nullptr; }

#if BRINDLEX_WITH_RUNTIME
  /// Starts `perform` of a fresh intent of the type named `typeName`: the operation to await,
  /// or the error naming the type when the catalog has none of that name. A host awaits it in a
  /// coroutine of its own, or blocks a thread of its own on it with `platform::blockingWait`
  /// while its main thread drives `platform::MainActor::shared()`.
  [[nodiscard]] std::expected<IntentOperation, UnknownIntentError> perform(std::string_view typeName) const;
  [[nodiscard]] std::expected<IntentOperation, UnknownIntentError> perform(IntentReference reference) const;
#endif

 private:
  explicit IntentCatalog(std::initializer_list<Entry> entries) : entries_(entries) {}

  template <class... Intents>
  static constexpr bool haveDistinctNames() {
    if constexpr (sizeof...(Intents) < 2) {
      return true;
    } else {
      const std::string_view names[] = {Intents::typeName...};
      for (std::size_t i = 0; i < sizeof...(Intents); ++i) {
        for (std::size_t j = i + 1; j < sizeof...(Intents); ++j) {
          if (names[i] == names[j]) return false;
        }
      }
      return true;
    }
  }

#if BRINDLEX_WITH_RUNTIME
  // The intent lives in the operation's frame, so `perform` may refer to it until it ends.
  // (Its type is the intent's, so that the operation's type need be complete only where a
  // catalog of intents is made.)
  template <class Intent>
  static auto performFresh() -> decltype(std::declval<const Intent&>().perform()) {
    const Intent intent{};
    co_return co_await intent.perform();
  }
#endif

  std::vector<Entry> entries_;
};

}  // namespace platform
