#pragma once

#include "platform/core/system_version.hpp"
#include "platform/localization/locale.hpp"
#include "platform/view/widget_family.hpp"

namespace platform {

/// What a view would otherwise read from the process: the running system's version, the
/// widget family being drawn, the locale and whether the screen is dimmed. The host passes it
/// to every body explicitly, so one process can render any combination.
struct Environment {
  SystemVersion systemVersion{17, 0, 0};
  WidgetFamily widgetFamily = WidgetFamily::systemSmall;
  Locale locale;
  /// Set while the screen is dimmed and views are drawn for it, as on an always-on display;
  /// a view may then choose quieter colours. Default: a lit screen.
  bool isLuminanceReduced = false;

  /// Whether the running system is iOS 17.0.0 or later.
  [[nodiscard]] bool isIOS17OrLater() const noexcept { return systemVersion.isAtLeast(iOS17); }
};

}  // namespace platform
