#pragma once

#include <string>

namespace brindlex::host {

/// Why a command stopped. Its message is the whole line printed on stderr ("error: …").
struct CliError {
  enum class Kind {
    /// The command line itself is wrong: an unknown option or command, a missing argument, a
    /// value that isn't one of the accepted spellings. Exit code 2.
    usage,
    /// The command line is fine but the data it names isn't: activity data that doesn't
    /// decode or is too large, a file that can't be read or written. Exit code 1.
    data,
  };

  Kind kind = Kind::data;
  std::string message;

  [[nodiscard]] int exitCode() const noexcept { return kind == Kind::usage ? 2 : 1; }

  [[nodiscard]] static CliError usage(std::string message) { return {Kind::usage, std::move(message)}; }
  [[nodiscard]] static CliError data(std::string message) { return {Kind::data, std::move(message)}; }
};

}  // namespace brindlex::host
