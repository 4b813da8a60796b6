#include "platform/widget/host/widget_bundle_main.hpp"

#include <unistd.h>

#include <utility>

#include "platform/localization/locale.hpp"
#include "platform/widget/host/serve_widget_host.hpp"
#include "platform/widget/host/widget_host_request_handler.hpp"

namespace platform {

void serveWidgetBundle(std::vector<HostedWidget> widgets, const Bundle& strings, IntentCatalog intents) {
  WidgetHostRequestHandler::Options options;
  options.defaultEnvironment.locale = Locale::fromProcessEnvironment();
  options.performIntent = &performOnRuntime;
  WidgetHostRequestHandler handler(std::move(widgets), strings, std::move(intents), std::move(options));
  serveWidgetHost(handler, STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace platform
