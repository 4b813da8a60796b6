#pragma once

#include <string_view>
#include <vector>

#include "extension/entry/brindlex_widgets_bundle.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex {

/// `BrindlexWidgetsBundle`'s widgets as a widget host serves them, in the bundle's order: the
/// one construction behind the extension process's request handler, the fuzzer and the host's
/// tools alike.
[[nodiscard]] std::vector<platform::HostedWidget> hostedBrindlexWidgets();

/// The attributes type under which a widget host knows the recording's Live Activity.
inline constexpr std::string_view recordingAttributesType =
    platform::activityAttributesName<RecordingActivityAttributes>;

}  // namespace brindlex
