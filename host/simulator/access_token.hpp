#pragma once

#include <expected>
#include <string>

namespace brindlex::host {

/// A fresh secret for tools outside the browser: 32 bytes from the kernel's random source, as
/// 64 lowercase hex digits. The error says why none could be had.
[[nodiscard]] std::expected<std::string, std::string> makeAccessToken();

}  // namespace brindlex::host
