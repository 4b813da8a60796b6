#pragma once

#include <expected>

#include "extension/model/recording_activity_attributes.hpp"
#include "host/cli/cli_error.hpp"
#include "host/hosting/coded_value.hpp"
#include "host/hosting/hosted_extension.hpp"

namespace brindlex::host {

/// The extension as a widget host holds it: `BrindlexWidgetsBundle`'s widgets, hosted, and the
/// extension's string tables.
[[nodiscard]] HostedExtension hostedBrindlexExtension();

/// The record in its coded form, as the app hands it to the host.
[[nodiscard]] std::expected<CodedValue, CliError> coded(const RecordingActivityAttributes& attributes);
[[nodiscard]] std::expected<CodedValue, CliError> coded(const ContentState& state);

}  // namespace brindlex::host
