#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "host/error/host_error.hpp"
#include "host/hosting/coded_value.hpp"
#include "host/hosting/hosted_extension.hpp"
#include "platform/coder/encoding_error.hpp"

namespace brindlex::host {

/// A record in its coded form, as the app hands it to the host: `json` parsed, or a data error
/// saying that `what` ("the content state") can't be coded.
[[nodiscard]] std::expected<CodedValue, HostError> codedValue(std::expected<std::string, platform::EncodingError> json,
                                                              std::string_view what);

/// The shown Live Activity's attributes for a recording titled `title`, coded.
[[nodiscard]] std::expected<CodedValue, HostError> codedAttributes(const HostedExtension& extension,
                                                                   std::string_view title);

}  // namespace brindlex::host
