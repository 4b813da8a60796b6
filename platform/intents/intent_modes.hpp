#pragma once

#include <cstdint>

namespace platform {

/// Where an intent may run: in the background, with the app in the foreground, or either.
struct IntentModes {
  std::uint8_t bits = 0;

  /// Runs without bringing the app forward.
  static const IntentModes background;
  /// Runs with the app brought to the foreground.
  static const IntentModes foreground;

  [[nodiscard]] constexpr bool contains(IntentModes other) const noexcept { return (bits & other.bits) == other.bits; }

  friend constexpr IntentModes operator|(IntentModes a, IntentModes b) noexcept {
    return IntentModes{static_cast<std::uint8_t>(a.bits | b.bits)};
  }
  friend constexpr bool operator==(IntentModes, IntentModes) noexcept = default;
};

inline constexpr IntentModes IntentModes::background{0b01};
inline constexpr IntentModes IntentModes::foreground{0b10};

}  // namespace platform
