#include "host/cli/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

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

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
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

StagedFiles::StagedFiles(std::size_t count) : staged_(count), mode_(newFileMode()) {}

StagedFiles::~StagedFiles() {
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
  if (!writeAll(fd, content)) return std::unexpected(failure(path, "write", errno));
  // Its bytes start for the disk now, while the other files are drawn, so that the sync at the
  // end has little left to wait for (a hint: that sync reports any failure).
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return {};
}

std::expected<void, HostError> StagedFiles::commit() {
  // The first file's sync commits the file system's journal with every file's blocks in it; the
  // others then only wait for their bytes. (A sync per file before, each its own journal commit,
  // cost most of a preview's time; a sync of the whole file system waits for every other
  // program's writes too.) Each file is on the disk before its rename, so a crash never leaves a
  // path with a file cut short.
  for (const Staged& file : staged_) {
    if (::fdatasync(file.descriptor) != 0) return std::unexpected(failure(file.path, "write", errno));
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
