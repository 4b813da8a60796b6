#pragma once

#include "platform/localization/localized_string_resource.hpp"

namespace platform {

/// The longer explanation of an intent that the system may show beside its title.
struct IntentDescription {
  LocalizedStringResource text;

  friend bool operator==(const IntentDescription&, const IntentDescription&) = default;
};

}  // namespace platform
