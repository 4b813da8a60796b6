#pragma once

#include "platform/core/system_version.hpp"
#include "platform/localization/locale.hpp"
#include "platform/view/widget_family.hpp"

namespace platform {

/// What a view would otherwise read from the process: the running system's version, the
/// widget family being drawn and the locale. The host passes it to every body explicitly, so
/// one process can render any combination.
struct Environment {
  SystemVersion systemVersion{17, 0, 0};
  WidgetFamily widgetFamily = WidgetFamily::systemSmall;
  Locale locale;

  /// Whether the running system is iOS 17.0.0 or later.
  [[nodiscard]] bool isIOS17OrLater() const noexcept { return systemVersion.isAtLeast(iOS17); }
};

}  // namespace platform
