#pragma once

#include <cstddef>
#include <expected>
#include <istream>
#include <string>
#include <string_view>

#include "host/cli/cli_error.hpp"
#include "platform/activity/activity_data_limit.hpp"

namespace brindlex::host {

/// The platform refuses activity data (attributes and content state, or the push payload that
/// carries them) larger than this in coded form.
inline constexpr std::size_t activityDataLimit = platform::maxActivityDataSize;

/// Reads the coded activity data at `path` ("-" reads `standardInput`), refusing more than
/// `activityDataLimit` bytes without reading further than one byte past it.
[[nodiscard]] std::expected<std::string, CliError> readActivityData(std::string_view path, std::istream& standardInput);

/// The data itself when it is within the limit; otherwise the error naming its size.
[[nodiscard]] std::expected<void, CliError> checkActivityDataSize(std::string_view data, std::string_view source);

}  // namespace brindlex::host
