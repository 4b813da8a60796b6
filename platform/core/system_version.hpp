#pragma once

#include <compare>
#include <expected>
#include <string>
#include <string_view>

namespace platform {

/// The running system's version, `major.minor.patch`. It reaches code as an explicit value
/// (through the environment), never from a process global, so one host can serve several.
struct SystemVersion {
  int major = 17;
  int minor = 0;
  int patch = 0;

  /// Whether this version is `other` or later.
  [[nodiscard]] constexpr bool isAtLeast(SystemVersion other) const noexcept { return *this >= other; }

  /// Parses "17", "16.4" or "17.0.1". Each part is a decimal number from 0 to 9999.
  [[nodiscard]] static std::expected<SystemVersion, std::string> parse(std::string_view text);

  /// "17.0" when the patch is 0, otherwise "17.0.1".
  [[nodiscard]] std::string toString() const;

  friend constexpr auto operator<=>(const SystemVersion&, const SystemVersion&) = default;
};

/// The version from which the presentation's iOS 17 details are used.
inline constexpr SystemVersion iOS17{17, 0, 0};

}  // namespace platform
