#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindlex::host {

/// Which of `names` (plain file names) are regular files in `folder` ("" for the working folder),
/// symbolic links followed, found with a single listing of it; none when it can't be listed.
[[nodiscard]] std::optional<std::vector<bool>> regularFilesIn(std::string_view folder,
                                                              std::span<const std::string_view> names);

/// Whether `path` is a regular file (symbolic links followed), looked up alone.
[[nodiscard]] bool isRegularFile(const std::string& path) noexcept;

/// Which of `paths` are regular files (symbolic links followed). Each folder is listed once
/// rather than each file looked up: a font set's hundred-odd files share a few folders, and a
/// look-up each was most of what opening them cost.
[[nodiscard]] std::vector<bool> regularFiles(std::span<const std::string_view> paths);

}  // namespace brindlex::host
