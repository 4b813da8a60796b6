/*
 * Builds a request handler from the hosted widgets and the same extension bundle and intent
 * catalog that brindlex::main uses. options is taken by value and moved on, so a caller can give
 * its own away.
 */
#include "extension/entry/extension_request_handler.hpp"

#include <utility>

#include "extension/commands/recording_intent_catalog.hpp"
#include "extension/entry/hosted_brindlex_widgets.hpp"
#include "extension/localization/extension_bundle.hpp"

namespace brindlex {

platform::WidgetHostRequestHandler makeExtensionRequestHandler(platform::WidgetHostRequestHandler::Options options) {
  return platform::WidgetHostRequestHandler(hostedBrindlexWidgets(), extensionBundle(), recordingIntentCatalog(),
                                            std::move(options));
}

}  // namespace brindlex
