#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindlex::host {

/// Base64url without padding, as JSON Web Tokens write each part.
[[nodiscard]] std::string base64UrlEncode(std::string_view bytes);

/// The bytes, or nothing when `text` holds a character outside the alphabet, padding, or a
/// length no encoding gives.
[[nodiscard]] std::optional<std::string> base64UrlDecode(std::string_view text);

}  // namespace brindlex::host
