/*
 * Codes a record in two steps, encoding to JSON text and then parsing that text into a
 * `CodedValue`, and turns a failure of either into a `HostError`.
 */
#include "host/cli/coded_activity.hpp"

#include <utility>

#include "host/cli/activity_data.hpp"

namespace brindlex::host {

std::expected<CodedValue, HostError> codedValue(std::expected<std::string, platform::EncodingError> json,
                                                std::string_view what) {
  if (!json) {
    return std::unexpected(HostError::data("", "cannot encode " + std::string(what) + ": " + json.error().message));
  }
  auto value = CodedValue::parse(*json);
  // `what` is used only when encoding fails; a parse failure is worded by `decodingFailure` alone.
  if (!value) return std::unexpected(decodingFailure(value.error()));
  return std::move(*value);
}

std::expected<CodedValue, HostError> codedAttributes(const HostedExtension& extension, std::string_view title) {
  return codedValue(extension.attributesTitled(title), "the title");
}

}  // namespace brindlex::host
