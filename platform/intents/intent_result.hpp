#pragma once

namespace platform {

/// What an intent's `perform` gives back when it has nothing to show: no value, no dialog and
/// no view.
struct IntentResult {
  /// The empty result.
  [[nodiscard]] static constexpr IntentResult result() noexcept { return {}; }

  friend constexpr bool operator==(IntentResult, IntentResult) noexcept = default;
};

}  // namespace platform
