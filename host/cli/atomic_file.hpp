#pragma once

#include <expected>
#include <filesystem>
#include <span>
#include <string_view>

#include "host/error/host_error.hpp"

namespace brindlex::host {

/// Writes `content` to `path` whole or not at all: into a new temporary file beside it, which
/// then replaces `path` in one rename. On failure the temporary file is removed and whatever
/// `path` held before is left as it was. Creates the missing directories above `path`.
[[nodiscard]] std::expected<void, HostError> writeFileAtomically(const std::filesystem::path& path,
                                                                 std::string_view content);

/// A file for `writeFilesAtomically`: where it goes and what it holds.
struct FileToWrite {
  std::filesystem::path path;
  std::string_view content;
};

/// Writes every file as `writeFileAtomically` does, each whole or not at all, with one
/// durability point for the whole set: every file is written to its temporary, then each
/// replaces its path in a rename, then one sync of each folder's file system makes them all last. A
/// failure before the renames leaves every path as it was; one during them leaves the files
/// before it replaced and the rest as they were.
[[nodiscard]] std::expected<void, HostError> writeFilesAtomically(std::span<const FileToWrite> files);

}  // namespace brindlex::host
