#pragma once

#include <string_view>

namespace brindlex {

/// The host app's bundle identifier, a setting of the build (BRINDLEX_HOST_APP_BUNDLE_ID).
[[nodiscard]] std::string_view hostAppBundleIdentifier() noexcept;

}  // namespace brindlex
