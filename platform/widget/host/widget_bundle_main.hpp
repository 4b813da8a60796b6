#pragma once

#include <utility>
#include <vector>

#include "platform/intents/intent_catalog.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/widget/host/hosted_widgets.hpp"
#include "platform/widget/widget_bundle.hpp"

namespace platform {

/// Serves `widgets` to the widget host over standard input and output until the host's input
/// ends, then returns. The process's locale is read once, here, and every request may name its own.
///
/// When standard input can't be read or standard output can't be written (a full disk, a
/// folder as input), answers are lost: it says why on standard error and ends the process with
/// status 1, rather than returning as if the host were done.
void serveWidgetBundle(std::vector<HostedWidget> widgets, const Bundle& strings, IntentCatalog intents);

/// The bundle entry: serves the widgets of the bundle `Widgets` to the widget host until it is
/// done. `strings` holds the extension's string tables and `intents` the intents its buttons carry.
template <WidgetBundle Widgets>
void widgetBundleMain(const Bundle& strings, IntentCatalog intents) {
  serveWidgetBundle(hostedWidgets(Widgets{}), strings, std::move(intents));
}

}  // namespace platform
