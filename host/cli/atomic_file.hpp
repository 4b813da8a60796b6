#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
/// durability point for the whole set (see `StagedFiles`).
[[nodiscard]] std::expected<void, HostError> writeFilesAtomically(std::span<const FileToWrite> files);

/// A set of files written each whole or not at all, with one durability point for the whole set.
/// Each file is staged as soon as its bytes are known, from any thread: written to a new
/// temporary beside its path, which starts on its way to the disk at once and is synced in turn
/// on a thread of the set's own while the next files are made. `commit` then waits until every
/// temporary is on the disk, moves each onto its path in a rename, in the order of their slots,
/// and syncs their folders, which makes the renames last. A failure before the renames, or a set
/// dropped uncommitted, leaves every path as it was; one during them leaves the files before it
/// replaced and the rest as they were; a crash leaves each path with its old bytes or its new
/// ones, never a file cut short. Creates the missing directories above each path. Each staged
/// file holds a descriptor open until the set ends.
class StagedFiles {
 public:
  /// A set of `count` files, slots 0 to `count` - 1.
  explicit StagedFiles(std::size_t count);
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  /// Writes `content` to the temporary of `path`, the file of `slot`. Each slot is staged once;
  /// different slots may be staged on different threads at once.
  [[nodiscard]] std::expected<void, HostError> stage(std::size_t slot, const std::filesystem::path& path,
                                                     std::string_view content);
  /// The same with the content in pieces, written one after another.
  [[nodiscard]] std::expected<void, HostError> stage(std::size_t slot, const std::filesystem::path& path,
                                                     std::span<const std::string_view> pieces);
  /// Syncs every file, moves each onto its path, then syncs their folders. Every slot must have
  /// been staged.
  [[nodiscard]] std::expected<void, HostError> commit();

 private:
  struct Staged {
    std::filesystem::path path;
    std::string temporary;  ///< empty until staged, and again once renamed
    int descriptor = -1;    ///< the temporary's, open from its write to the set's end
    bool synced = false;
    int syncError = 0;  ///< the errno of its sync, once synced
  };
  struct Folder {
    std::filesystem::path path;
    int descriptor = -1;  ///< open from before the first file in it, so that its sync sees every write error
  };

  [[nodiscard]] std::expected<void, HostError> prepareFolder(const std::filesystem::path& folder);
  // The syncing thread's loop: syncs each file staged, in turn, until stopped or, once the set
  // closes, until none is left.
  void syncInTurn(const std::stop_token& stop);

  std::vector<Staged> staged_;
  std::mutex foldersGuard_;
  std::vector<Folder> folders_;
  mode_t mode_;
  std::mutex queueGuard_;
  std::condition_variable_any queueChanged_;
  std::vector<std::size_t> toSync_;  ///< slots staged and not yet taken by the syncing thread
  bool closing_ = false;             ///< set by `commit`: nothing more will be staged
  std::jthread syncer_;              ///< only for a set of several files
};

}  // namespace brindlex::host
