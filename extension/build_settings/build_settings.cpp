/*
 * Wraps the BRINDLEX_HOST_APP_BUNDLE_ID macro in a function, so callers need not see it.
 */
#include "extension/build_settings/build_settings.hpp"

namespace brindlex {

std::string_view hostAppBundleIdentifier() noexcept { return BRINDLEX_HOST_APP_BUNDLE_ID; }

}  // namespace brindlex
