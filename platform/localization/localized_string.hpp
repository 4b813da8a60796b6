#pragma once

#include <string>
#include <string_view>

#include "platform/localization/bundle.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localized_string_resource.hpp"

namespace platform {

/// The text for `key` in the most specific of the locale's tables that has it ("de-CH", then
/// "de"); the key itself when none has it.
[[nodiscard]] std::string localizedString(std::string_view key, const Locale& locale, const Bundle& bundle);

/// The resource's text for the locale; its default text when no table has its key.
[[nodiscard]] std::string localizedString(const LocalizedStringResource& resource, const Locale& locale,
                                          const Bundle& bundle);

}  // namespace platform
