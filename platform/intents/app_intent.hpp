#pragma once

#include <concepts>
#include <optional>
#include <string_view>

#include "platform/intents/intent_authentication_policy.hpp"
#include "platform/intents/intent_description.hpp"
#include "platform/intents/intent_modes.hpp"
#include "platform/intents/intent_result.hpp"
#include "platform/intents/parameter_summary.hpp"
#include "platform/intents/persistently_identifiable.hpp"
#include "platform/localization/localized_string_resource.hpp"

#if BRINDLEX_WITH_RUNTIME
#include "platform/intents/intent_operation.hpp"
#endif

namespace platform {

/// An action the system can run for the user. An intent type derives from `AppIntent<Self>`
/// (or a refinement of it), which gives it the defaults below; it supplies `typeName`,
/// `title()`, construction without arguments and, with the runtime, `perform()`. A member of
/// the same name in `Self` takes the place of a default.
template <class Self>
struct AppIntent : PersistentlyIdentifiable<Self> {
  /// Whether running the intent first brings the app to the foreground.
  static constexpr bool openAppWhenRun = false;
  /// Where the intent may run: in the background, since it doesn't open the app.
  static constexpr IntentModes supportedModes = IntentModes::background;
  /// Runs from a locked device too.
  static constexpr IntentAuthenticationPolicy authenticationPolicy = IntentAuthenticationPolicy::alwaysAllowed;
  /// Offered to the user by the system's search and suggestions.
  static constexpr bool isDiscoverable = true;

  /// No parameters, so nothing to summarise.
  [[nodiscard]] static ParameterSummary parameterSummary() { return {}; }
  /// No explanation beyond the title.
  [[nodiscard]] static std::optional<IntentDescription> description() { return std::nullopt; }
};

/// Whether `I` satisfies the intent contract.
template <class I>
concept IsAppIntent = std::default_initializable<I> && std::derived_from<I, AppIntent<I>> && requires {
  { I::typeName } -> std::convertible_to<std::string_view>;
  { I::title() } -> std::same_as<LocalizedStringResource>;
}
#if BRINDLEX_WITH_RUNTIME
&& requires(const I& intent) {
  { intent.perform() } -> std::same_as<IntentOperation>;
}
#endif
;

}  // namespace platform
