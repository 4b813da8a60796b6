#pragma once

#include <expected>

#include "platform/widget/host/widget_host_request_handler.hpp"

namespace platform {

/// Why serving ended before the host's input did: a descriptor failed to read or write.
struct ServeError {
  enum class Stream { input, output };
  Stream stream = Stream::input;
  /// The errno of the failed call.
  int error = 0;
};

/// Serves `handler`'s requests from the file descriptor `input` to `output` until the input
/// ends, then returns. A host that closes its end of `output` (EPIPE) ends the serving as the
/// input's end does; any other failure to read or write ends it with that error. Lines are read in bounded
/// chunks; a line longer than 64 KiB is answered with an error without being held whole.
///
/// Meanwhile the calling thread drives the main actor, as a host's main thread does, so that
/// intents and what belongs to the main actor behave as they do in the app; the requests are
/// read and answered, in order, on a thread of their own.
[[nodiscard]] std::expected<void, ServeError> serveWidgetHost(WidgetHostRequestHandler& handler, int input, int output);

/// Runs an intent's `perform` on the runtime and waits for it: what the process gives the
/// handler. Must not be called on the main actor, which it waits on.
[[nodiscard]] std::expected<IntentResult, std::string> performOnRuntime(const IntentCatalog::Entry& entry);

}  // namespace platform
