#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brindlex::host {

/// The SHA-256 digest of `data`.
[[nodiscard]] std::array<std::uint8_t, 32> sha256(std::string_view data) noexcept;

/// Standard base64 with padding, as a Content-Security-Policy source hash spells a digest.
[[nodiscard]] std::string base64(const std::uint8_t* data, std::size_t size);

/// The CSP source expression that allows exactly this inline text: "'sha256-…'".
[[nodiscard]] std::string cspHashSource(std::string_view inlineText);

}  // namespace brindlex::host
