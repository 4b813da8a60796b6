#include "host/cli/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace brindlex::host {

namespace {

HostError failure(const std::filesystem::path& path, std::string_view what, int error) {
  return HostError::data("", "cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// 0666 less the process's umask. The umask can only be read by setting it, so it is set back at
// once; a set reads it when made, before any thread of its own creates files.
mode_t newFileMode() {
  const mode_t mask = ::umask(0077);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Writes every piece, in order, in as few calls as the system allows.
bool writeAll(int fd, std::span<const std::string_view> pieces) {
  std::vector<iovec> left;
  left.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    // iovec's base is not const, but writev only reads it.
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  std::span<iovec> rest = left;
  while (!rest.empty()) {
    const ssize_t written = ::writev(fd, rest.data(), static_cast<int>(std::min<std::size_t>(rest.size(), IOV_MAX)));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Drops what was written: the whole pieces, then the start of the next.
    auto count = static_cast<std::size_t>(written);
    while (!rest.empty() && count >= rest.front().iov_len) {
      count -= rest.front().iov_len;
      rest = rest.subspan(1);
    }
    if (count > 0) {
      rest.front().iov_base = static_cast<char*>(rest.front().iov_base) + count;
      rest.front().iov_len -= count;
    }
  }
  return true;
}

}  // namespace

std::expected<void, HostError> writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
  const FileToWrite file{path, content};
  return writeFilesAtomically(std::span(&file, 1));
}

std::expected<void, HostError> writeFilesAtomically(std::span<const FileToWrite> files) {
  StagedFiles set(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto staged = set.stage(i, files[i].path, files[i].content); !staged) return staged;
  }
  return set.commit();
}

StagedFiles::StagedFiles(std::size_t count) : staged_(count), mode_(newFileMode()) {
  // A file's sync mostly waits for the disk; on a thread of its own, that wait overlaps the
  // making of the next files instead of adding up after the last (a set of one has nothing to
  // overlap).
  if (count > 1) syncer_ = std::jthread([this](const std::stop_token& stop) { syncInTurn(stop); });
}

StagedFiles::~StagedFiles() {
  // The syncing thread is done with the descriptors before they close.
  if (syncer_.joinable()) {
    syncer_.request_stop();
    syncer_.join();
  }
  // Whatever has not replaced its path goes.
  for (const Staged& file : staged_) {
    if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
    if (file.descriptor >= 0) ::close(file.descriptor);
  }
  for (const Folder& folder : folders_) {
    if (folder.descriptor >= 0) ::close(folder.descriptor);
  }
}

std::expected<void, HostError> StagedFiles::prepareFolder(const std::filesystem::path& folder) {
  const std::scoped_lock lock(foldersGuard_);
  if (std::ranges::find(folders_, folder, &Folder::path) != folders_.end()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return std::unexpected(failure(folder, "create", error.value()));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(failure(folder, "open", errno));
  folders_.push_back({folder, fd});
  return {};
}

std::expected<void, HostError> StagedFiles::stage(std::size_t slot, const std::filesystem::path& path,
                                                  std::string_view content) {
  return stage(slot, path, std::span(&content, 1));
}

std::expected<void, HostError> StagedFiles::stage(std::size_t slot, const std::filesystem::path& path,
                                                  std::span<const std::string_view> pieces) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (auto prepared = prepareFolder(folder); !prepared) return prepared;
  std::string name = ".";
  name += path.filename().native();
  name += ".XXXXXX";
  std::string temporary = (folder / name).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::unexpected(failure(folder, "create a file in", errno));
  // mkstemp makes the file its owner's alone; give it the mode a newly created file gets, which
  // the umask decides.
  ::fchmod(fd, mode_);
  staged_[slot] = {path, std::move(temporary), fd};
  if (!writeAll(fd, pieces)) return std::unexpected(failure(path, "write", errno));
  // Its bytes start for the disk now, so that its sync has little left to wait for (a hint: the
  // sync reports any failure).
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  if (syncer_.joinable()) {
    const std::scoped_lock lock(queueGuard_);
    toSync_.push_back(slot);
    queueChanged_.notify_one();
  }
  return {};
}

void StagedFiles::syncInTurn(const std::stop_token& stop) {
  std::unique_lock lock(queueGuard_);
  while (true) {
    queueChanged_.wait(lock, stop, [this] { return !toSync_.empty() || closing_; });
    if (stop.stop_requested() || toSync_.empty()) return;
    const std::vector<std::size_t> slots = std::exchange(toSync_, {});
    lock.unlock();
    for (const std::size_t slot : slots) {
      Staged& file = staged_[slot];
      file.syncError = ::fdatasync(file.descriptor) == 0 ? 0 : errno;
      file.synced = true;
    }
    lock.lock();
  }
}

std::expected<void, HostError> StagedFiles::commit() {
  if (syncer_.joinable()) {
    {
      const std::scoped_lock lock(queueGuard_);
      closing_ = true;
      queueChanged_.notify_one();
    }
    syncer_.join();
  }
  // Each file is on the disk before its rename, so that a crash never leaves a path with a file
  // cut short. (A whole file system's sync instead waits for every other program's writes too.)
  for (Staged& file : staged_) {
    if (!file.synced) {
      file.syncError = ::fdatasync(file.descriptor) == 0 ? 0 : errno;
      file.synced = true;
    }
    if (file.syncError != 0) return std::unexpected(failure(file.path, "write", file.syncError));
  }
  for (Staged& file : staged_) {
    if (::rename(file.temporary.c_str(), file.path.c_str()) != 0) {
      return std::unexpected(failure(file.path, "write", errno));
    }
    file.temporary.clear();
  }
  for (const Folder& folder : folders_) {
    if (::fsync(folder.descriptor) != 0) return std::unexpected(failure(folder.path, "sync", errno));
  }
  return {};
}

}  // namespace brindlex::host
