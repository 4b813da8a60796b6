#pragma once

#include <string>

#include "host/surface/surface.hpp"
#include "host/text/text_measurer.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/core/date.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/localization/locale.hpp"

namespace brindlex::host {

/// How a surface is drawn.
struct RenderOptions {
  /// The phone drawn for. Default: the 393-point reference phone.
  Device device = Device::width393;
  /// The user's text size. Default: large.
  ContentSizeCategory textSize = ContentSizeCategory::large;
  /// The locale localized keys are looked up for. Default: "en".
  platform::Locale locale{};
  /// The extension's string tables; null shows keys as they are.
  const platform::Bundle* bundle = nullptr;
  /// The render time: live timers show their text at it. Default: the reference date.
  platform::Date now{};
  /// Measures the texts (a `FreeTypeMeasurer` for real fonts); must outlive the call. Required.
  const TextMeasurer* measurer = nullptr;
  /// Starts every id in the document, so several documents can share a page. Default: "s".
  std::string idPrefix = "s";
};

}  // namespace brindlex::host
