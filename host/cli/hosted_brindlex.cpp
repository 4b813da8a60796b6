/*
 * Binds the concrete extension to the host: wraps its widget bundle and string tables as a
 * `HostedExtension`, and codes its two record types. Both `coded` overloads encode with the
 * extension's `encodeJson` and share `parsed`, which reads the JSON back into a `CodedValue`.
 */
#include "host/cli/hosted_brindlex.hpp"

#include "extension/entry/brindlex_widgets_bundle.hpp"
#include "extension/localization/extension_bundle.hpp"
#include "extension/model/activity_json.hpp"
#include "host/cli/activity_data.hpp"
#include "platform/widget/host/hosted_widgets.hpp"

namespace brindlex::host {

namespace {

// Takes the encoder's result with its possible error still inside, so callers can pass
// `encodeJson` straight in. `what` names the record in the message when encoding failed.
std::expected<CodedValue, CliError> parsed(std::expected<std::string, platform::EncodingError> json,
                                           std::string_view what) {
  if (!json)
    return std::unexpected(CliError::data("error: cannot encode " + std::string(what) + ": " + json.error().message));
  auto value = CodedValue::parse(*json);
  if (!value) return std::unexpected(decodingFailure(value.error()));
  return std::move(*value);
}

}  // namespace

HostedExtension hostedBrindlexExtension() {
  return HostedExtension(platform::hostedWidgets(BrindlexWidgetsBundle{}), extensionBundle());
}

// The attributes are called "the title" in an encoding error.
std::expected<CodedValue, CliError> coded(const RecordingActivityAttributes& attributes) {
  return parsed(encodeJson(attributes), "the title");
}

std::expected<CodedValue, CliError> coded(const ContentState& state) {
  return parsed(encodeJson(state), "the content state");
}

}  // namespace brindlex::host
