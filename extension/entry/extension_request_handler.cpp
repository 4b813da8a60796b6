#include "extension/entry/extension_request_handler.hpp"

#include <utility>

#include "extension/commands/recording_intent_catalog.hpp"
#include "extension/entry/brindlex_widgets_bundle.hpp"
#include "extension/localization/extension_bundle.hpp"
#include "platform/widget/host/hosted_widgets.hpp"

namespace brindlex {

platform::WidgetHostRequestHandler makeExtensionRequestHandler(platform::WidgetHostRequestHandler::Options options) {
  return platform::WidgetHostRequestHandler(platform::hostedWidgets(BrindlexWidgetsBundle{}), extensionBundle(),
                                            recordingIntentCatalog(), std::move(options));
}

}  // namespace brindlex
