#pragma once

#include <unistd.h>

#include <utility>

#include "platform/intents/intent_catalog.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/localization/locale.hpp"
#include "platform/widget/host/hosted_widgets.hpp"
#include "platform/widget/host/serve_widget_host.hpp"
#include "platform/widget/host/widget_host_request_handler.hpp"
#include "platform/widget/widget_bundle.hpp"

namespace platform {

/// The bundle entry: serves the widgets of the bundle `Widgets` to the widget host over standard input
/// and output until the host's input ends, then returns. `strings` holds the extension's string
/// tables and `intents` the intents its buttons carry. The process's locale is read once, here,
/// and every request may name its own.
template <WidgetBundle Widgets>
void widgetBundleMain(const Bundle& strings, IntentCatalog intents) {
  WidgetHostRequestHandler::Options options;
  options.defaultEnvironment.locale = Locale::fromProcessEnvironment();
  options.performIntent = &performOnRuntime;
  WidgetHostRequestHandler handler(hostedWidgets(Widgets{}), strings, std::move(intents), std::move(options));
  serveWidgetHost(handler, STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace platform
