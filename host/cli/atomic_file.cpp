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
#include <vector>

namespace brindlex::host {

namespace {

HostError failure(const std::filesystem::path& path, std::string_view what, int error) {
  return HostError::data("", "cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// 0666 less the process's umask. The umask can only be read by setting it, so it is set back at
// once; the tool has no other threads that create files meanwhile.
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
  std::vector<std::string> temporaries;
  temporaries.reserve(files.size());
  // Whatever has not replaced its path yet goes on failure.
  const auto removeFrom = [&](std::size_t first) {
    for (std::size_t i = first; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
  };
  const mode_t mode = newFileMode();
  std::vector<std::filesystem::path> directories;
  for (const FileToWrite& file : files) {
    std::filesystem::path directory = file.path.has_parent_path() ? file.path.parent_path() : ".";
    if (std::ranges::find(directories, directory) == directories.end()) {
      std::error_code error;
      std::filesystem::create_directories(directory, error);
      if (error) {
        removeFrom(0);
        return std::unexpected(failure(directory, "create", error.value()));
      }
      directories.push_back(directory);
    }
    std::string temporary = (directory / ("." + file.path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
      const int createError = errno;
      removeFrom(0);
      return std::unexpected(failure(directory, "create a file in", createError));
    }
    temporaries.push_back(std::move(temporary));
    // mkstemp makes the file its owner's alone; give it the mode a newly created file gets, which
    // the umask decides.
    ::fchmod(fd, mode);
    const bool written = writeAll(fd, file.content);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
      const int closeError = written ? errno : writeError;
      removeFrom(0);
      return std::unexpected(failure(file.path, "write", closeError));
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
      const int renameError = errno;
      removeFrom(i);
      return std::unexpected(failure(files[i].path, "write", renameError));
    }
  }
  // One sync of each file system written to makes every file's bytes and its rename last: a
  // sync per file cost most of a preview's time.
  for (const std::filesystem::path& directory : directories) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
      const int syncError = errno;
      if (fd >= 0) ::close(fd);
      return std::unexpected(failure(directory, "sync", syncError));
    }
    ::close(fd);
  }
  return {};
}

}  // namespace brindlex::host
