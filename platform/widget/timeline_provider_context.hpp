#pragma once

#include "platform/view/widget_family.hpp"
#include "platform/widget/widget_size.hpp"

namespace platform {

/// What the host says about the place it wants entries for.
struct TimelineProviderContext {
  WidgetFamily family = WidgetFamily::systemSmall;
  /// The size the widget is drawn at.
  WidgetSize displaySize = referenceDisplaySize(WidgetFamily::systemSmall);
  /// Whether the entries are for the widget gallery rather than for a placed widget.
  bool isPreview = false;

  friend bool operator==(const TimelineProviderContext&, const TimelineProviderContext&) = default;
};

}  // namespace platform
