#pragma once

#include "host/surface/surface.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/core/date.hpp"
#include "platform/core/system_version.hpp"
#include "platform/localization/locale.hpp"

namespace brindlex::host {

/// What a widget host would otherwise read from the phone: how and when a surface is drawn.
struct DrawingSettings {
  platform::SystemVersion system{17, 0, 0};
  platform::Locale locale{};
  ContentSizeCategory textSize = ContentSizeCategory::large;
  Device device = Device::width393;
  /// The screen is dimmed (Always-On): views are built with the environment's luminance-reduced flag.
  bool luminanceReduced = false;
  /// The moment live timers are shown at, and the start-recording widget's entry is dated.
  platform::Date now{};
};

}  // namespace brindlex::host
