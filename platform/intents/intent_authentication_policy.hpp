#pragma once

#include <cstdint>

namespace platform {

/// What the device must be in for an intent to run from a locked screen.
enum class IntentAuthenticationPolicy : std::uint8_t {
  /// Runs whether the device is locked or not.
  alwaysAllowed,
  /// Runs only once the user has unlocked the device.
  requiresAuthentication,
  /// Runs only after the user has authenticated on this device itself.
  requiresLocalDeviceAuthentication,
};

}  // namespace platform
