#pragma once

#include "platform/localization/bundle.hpp"

namespace brindlex {

/// The extension's own string tables, compiled in from resources/*.lproj at build time.
[[nodiscard]] const platform::Bundle& extensionBundle();

}  // namespace brindlex
