#pragma once

#include <functional>

#include "host/text/text_measurer.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/core/date.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/localization/locale.hpp"
#include "platform/view/color.hpp"

namespace brindlex::host {

/// What a layout needs beyond the view tree. Nothing here is read from the process.
struct LayoutOptions {
  /// Measures every text (a `FreeTypeMeasurer` for real fonts); must outlive the layout call.
  /// Required: there is no default, so options can't be made without one.
  std::reference_wrapper<const TextMeasurer> measurer;
  /// The user's text size; widgets never draw below `large`. Default: large.
  ContentSizeCategory textSize = ContentSizeCategory::large;
  /// The locale that localized keys are looked up for. Default: "en".
  platform::Locale locale{};
  /// The string tables localized keys are looked up in; null shows every key as it is.
  const platform::Bundle* bundle = nullptr;
  /// The moment live timers are shown at. Default: the reference date.
  platform::Date now{};
  /// The foreground colour when no view sets one; widgets and activities draw on dark
  /// backgrounds here, so white.
  platform::Color defaultForeground = platform::Color::white;
};

}  // namespace brindlex::host
