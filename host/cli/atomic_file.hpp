#pragma once

#include <expected>
#include <filesystem>
#include <string_view>

#include "host/cli/cli_error.hpp"

namespace brindlex::host {

/// Writes `content` to `path` whole or not at all: into a new temporary file beside it, which
/// then replaces `path` in one rename. On failure the temporary file is removed and whatever
/// `path` held before is left as it was. Creates the missing directories above `path`.
[[nodiscard]] std::expected<void, CliError> writeFileAtomically(const std::filesystem::path& path,
                                                                std::string_view content);

}  // namespace brindlex::host
