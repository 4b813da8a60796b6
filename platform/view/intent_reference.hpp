#pragma once

#include <string_view>

namespace platform {

/// What a button carries of its intent: the intent type's name. The host runs that intent's
/// `perform` through the extension's intent catalog (which maps type names to intents), so a
/// view tree stays a plain value that can be dumped, sent and compared.
struct IntentReference {
  std::string_view typeName;

  /// The reference to intent type `I`, which names itself in `I::typeName`.
  template <class I>
  [[nodiscard]] static constexpr IntentReference of() noexcept {
    return IntentReference{I::typeName};
  }

  friend constexpr bool operator==(IntentReference, IntentReference) = default;
};

}  // namespace platform
