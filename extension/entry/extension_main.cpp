/*
 * Passes the widget bundle type, the extension bundle and the intent catalog to the widget host in
 * one call.
 */
#include "extension/entry/extension_main.hpp"

#include "extension/commands/recording_intent_catalog.hpp"
#include "extension/entry/brindlex_widgets_bundle.hpp"
#include "extension/localization/extension_bundle.hpp"
#include "platform/widget/host/widget_bundle_main.hpp"

namespace brindlex {

// Inside a namespace this is an ordinary function, so it needs its explicit return.
int main() {
  platform::widgetBundleMain<BrindlexWidgetsBundle>(extensionBundle(), recordingIntentCatalog());
  return 0;
}

}  // namespace brindlex
