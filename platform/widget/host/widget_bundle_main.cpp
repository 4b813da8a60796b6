/*
 * Runs a set of widgets as a process that answers requests from standard input on standard output,
 * and turns a stream failure into an exit status. The handler lives on this stack frame and the
 * serving call blocks, so `strings` need only outlast that call.
 */
#include "platform/widget/host/widget_bundle_main.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  const auto served = serveWidgetHost(handler, STDIN_FILENO, STDOUT_FILENO);
  if (served) return;
  const bool input = served.error().stream == ServeError::Stream::input;
  // Standard output carries the answers, so the message goes to standard error.
  std::fprintf(stderr, "error: cannot %s: %s\n", input ? "read standard input" : "write standard output",
               std::strerror(served.error().error));
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}

}  // namespace platform
