#pragma once

#include <expected>
#include <string_view>

#include "host/error/host_error.hpp"
#include "host/hosting/drawing_settings.hpp"
#include "host/surface/surface.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/core/system_version.hpp"
#include "platform/localization/locale.hpp"

namespace brindlex::host {

/// The oldest system the extension runs on.
inline constexpr platform::SystemVersion oldestSupportedSystem{16, 1, 0};

// Option values as typed on the command line; each failure is a usage error naming the option.

/// L, xL, xxL, xxxL, AX1 … AX5: widgets and Live Activities never draw smaller than L.
[[nodiscard]] std::expected<ContentSizeCategory, HostError> parseTextSizeOption(std::string_view text);
/// 393 or 430, the phones' widths in points.
[[nodiscard]] std::expected<Device, HostError> parseDeviceOption(std::string_view text);
/// "17.0", "16.4", "17.0.1"; no older than 16.1.
[[nodiscard]] std::expected<platform::SystemVersion, HostError> parseSystemOption(std::string_view text);
/// A BCP 47 identifier ("en", "de-CH"): letters, digits, '-' and '_' only, naming a language (and region)
/// that ICU knows.
[[nodiscard]] std::expected<platform::Locale, HostError> parseLocaleOption(std::string_view text);

}  // namespace brindlex::host
