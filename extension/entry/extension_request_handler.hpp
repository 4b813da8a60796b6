#pragma once

#include "platform/widget/host/widget_host_request_handler.hpp"

namespace brindlex {

/// The host's request handler for this extension: its hosted widgets (`hostedBrindlexWidgets`),
/// string tables and intents. For tools and fuzzing that answer requests without the process
/// around them; the process itself goes through the bundle entry.
[[nodiscard]] platform::WidgetHostRequestHandler makeExtensionRequestHandler(
    platform::WidgetHostRequestHandler::Options options);

}  // namespace brindlex
