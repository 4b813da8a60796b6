#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <utility>

#include "host/hosting/hosted_extension.hpp"
#include "host/layout/layout_result.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/view/views.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::testing_support {

/// A text inside `levels` views that each hold the next: one past layout's depth is cut short.
inline platform::View viewChain(std::size_t levels = host::maxLayoutDepth + 8) {
  platform::View view = platform::Text::verbatim("deep");
  for (std::size_t i = 0; i < levels; ++i) view = platform::AnyView(std::move(view));
  return view;
}

/// An extension whose one widget, a systemSmall one, is `viewChain()`: too deep to lay out whole.
inline const host::HostedExtension& tooDeepWidgetExtension() {
  static const platform::Bundle noStrings;
  static const host::HostedExtension extension = [] {
    platform::HostedStaticWidget widget;
    widget.kind = "org.example.Deep";
    widget.supportedFamilies = {platform::WidgetFamily::systemSmall};
    widget.placeholder = [](const platform::TimelineProviderContext&,
                            const platform::Clock&) -> std::expected<std::string, platform::HostRequestError> {
      return "{}";
    };
    widget.render = [](std::optional<platform::JsonValue>, const platform::TimelineProviderContext&,
                       const platform::Clock&,
                       const platform::Environment&) -> std::expected<platform::View, platform::HostRequestError> {
      return viewChain();
    };
    host::HostedExtension::Parts parts;
    parts.widgets.emplace_back(std::move(widget));
    parts.strings = &noStrings;
    parts.widgetKind = "org.example.Deep";
    return host::HostedExtension(std::move(parts));
  }();
  return extension;
}

}  // namespace brindlex::testing_support
