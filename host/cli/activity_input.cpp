/*
 * Reads activity data whole from a file or standard input, with a bound on how much is taken in.
 * `readActivityData` picks the source, both readers stop at one byte past `maxActivityInputSize`,
 * and `checkActivityInputSize` then turns that extra byte into an error. Failures come back as a
 * `HostError` that names the source.
 */
#include "host/cli/activity_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace brindlex::host {

namespace {

// Reads at most `limit` + 1 bytes: enough to tell that the data is too large, and no more. The
// buffer grows with what arrives, so small data costs little.
constexpr std::size_t readChunk = 16 * 1024;

std::string readBounded(std::istream& in, std::size_t limit) {
  std::string data;
  // With a limit of 40000 the buffer grows to 16384, 32768 and then 40001 bytes, where the loop
  // ends. Shorter input fails the stream at its end, and `gcount` gives the length to trim the
  // unfilled tail to.
  while (data.size() <= limit && in) {
    const std::size_t filled = data.size();
    data.resize(std::min(filled + readChunk, limit + 1));
    in.read(data.data() + filled, static_cast<std::streamsize>(data.size() - filled));
    data.resize(filled + static_cast<std::size_t>(in.gcount()));
  }
  return data;
}

HostError cannotRead(std::string_view source, std::string_view reason) {
  return HostError::data("", "cannot read " + std::string(source) + ": " + std::string(reason));
}

// Closes the descriptor however reading ends.
struct Descriptor {
  // A failed `open` leaves -1 here, and then nothing is closed. This must not be copied: both
  // copies would close the same descriptor.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::expected<std::string, HostError> readFile(const std::string& path) {
  // Non-blocking, so that opening a FIFO nobody writes to returns at once; it is refused below.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return std::unexpected(cannotRead(path, std::strerror(errno)));
  struct stat status {};
  // Asked of the open descriptor rather than the path, so the kind checked is that of the very
  // file being read.
  if (::fstat(file.fd, &status) != 0) return std::unexpected(cannotRead(path, std::strerror(errno)));
  if (S_ISDIR(status.st_mode)) return std::unexpected(cannotRead(path, std::strerror(EISDIR)));
  if (!S_ISREG(status.st_mode)) {
    return std::unexpected(cannotRead(path, "not a regular file (use - to read standard input)"));
  }

  std::string data;
  while (data.size() <= maxActivityInputSize) {
    const std::size_t filled = data.size();
    data.resize(std::min(filled + readChunk, maxActivityInputSize + 1));
    const ssize_t count = ::read(file.fd, data.data() + filled, data.size() - filled);
    if (count < 0) {
      if (errno == EINTR) {
        // Drops the unfilled tail before trying again; otherwise its zero bytes would count as
        // data.
        data.resize(filled);
        continue;
      }
      return std::unexpected(cannotRead(path, std::strerror(errno)));
    }
    data.resize(filled + static_cast<std::size_t>(count));
    if (count == 0) break;
  }
  return data;
}

}  // namespace

std::expected<void, HostError> checkActivityInputSize(std::string_view data, std::string_view source) {
  if (data.size() <= maxActivityInputSize) return {};
  return std::unexpected(HostError::data("", std::string(source) + " holds more than " +
                                                 std::to_string(maxActivityInputSize) +
                                                 " bytes, far more than any activity data"));
}

std::expected<std::string, HostError> readActivityData(std::string_view path, std::istream& standardInput) {
  std::string source;
  std::string data;
  if (path == "-") {
    source = "standard input";
    // Cleared so that a value left by an earlier call isn't given as the reason. If it is still
    // zero after a failure, the message goes without one.
    errno = 0;
    data = readBounded(standardInput, maxActivityInputSize);
    if (standardInput.bad()) {
      return std::unexpected(errno != 0 ? cannotRead(source, std::strerror(errno))
                                        : HostError::data("", "cannot read standard input"));
    }
  } else {
    source = std::string(path);
    auto read = readFile(source);
    if (!read) return std::unexpected(std::move(read.error()));
    data = std::move(*read);
  }
  if (auto size = checkActivityInputSize(data, source); !size) return std::unexpected(std::move(size.error()));
  return data;
}

}  // namespace brindlex::host
