#include "host/cli/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace brindlex::host {

namespace {

CliError failure(const std::filesystem::path& path, std::string_view what, int error) {
  return CliError::data("error: cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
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

std::expected<void, CliError> writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return std::unexpected(failure(directory, "create", error.value()));

  std::string temporary = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::unexpected(failure(directory, "create a file in", errno));
  // mkstemp makes the file its owner's alone; give it the mode a newly created file gets, which
  // the umask decides.
  ::fchmod(fd, newFileMode());

  const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    const int closeError = written ? errno : writeError;
    ::unlink(temporary.c_str());
    return std::unexpected(failure(path, "write", closeError));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    return std::unexpected(failure(path, "write", renameError));
  }
  return {};
}

}  // namespace brindlex::host
