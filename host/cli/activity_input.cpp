#include "host/cli/activity_input.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace brindlex::host {

namespace {

// Reads at most `limit` + 1 bytes: enough to tell that the data is too large, and no more, so
// an endless stream can't make the command wait or grow.
std::string readBounded(std::istream& in, std::size_t limit) {
  std::string data(limit + 1, '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

}  // namespace

std::expected<void, CliError> checkActivityDataSize(std::string_view data, std::string_view source) {
  if (data.size() <= activityDataLimit) return {};
  return std::unexpected(CliError::data("error: " + std::string(source) + " holds more than " +
                                        std::to_string(activityDataLimit) +
                                        " bytes; activity data may be at most 4 KB in coded form"));
}

std::expected<std::string, CliError> readActivityData(std::string_view path, std::istream& standardInput) {
  std::string data;
  std::string source;
  if (path == "-") {
    source = "standard input";
    data = readBounded(standardInput, activityDataLimit);
    if (standardInput.bad()) return std::unexpected(CliError::data("error: cannot read standard input"));
  } else {
    source = std::string(path);
    std::ifstream file{std::string(path), std::ios::binary};
    if (!file) {
      return std::unexpected(CliError::data("error: cannot read " + source + ": " + std::strerror(errno)));
    }
    data = readBounded(file, activityDataLimit);
    if (file.bad()) return std::unexpected(CliError::data("error: cannot read " + source));
  }
  if (auto size = checkActivityDataSize(data, source); !size) return std::unexpected(std::move(size.error()));
  return data;
}

}  // namespace brindlex::host
