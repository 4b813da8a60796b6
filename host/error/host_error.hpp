#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brindlex::host {

/// Why a host tool stopped or refused something: what kind of fault, where, and what is wrong.
/// Every tool reports this one error; `errorLines` alone prints it, "error: " first.
struct HostError {
  enum class Kind : std::uint8_t {
    /// The command line itself is wrong: an unknown option or command, a missing argument, a
    /// value that isn't one of the accepted spellings. Exit code 2.
    usage,
    /// The command line is fine but the data it names isn't: activity data that doesn't
    /// decode or is too large, a file that can't be read or written, a font or port missing.
    /// Exit code 1.
    data,
  };

  Kind kind = Kind::data;
  /// Where the fault is, as the person knows it: an option ("--locale"), a file, a push
  /// member; empty when the message names the place itself.
  std::string where;
  /// What is wrong ("\"xx\" is not a known language or region").
  std::string message;
  /// Further faults of the same input, each reported on a line of its own after this one.
  std::vector<HostError> more;

  [[nodiscard]] int exitCode() const noexcept { return kind == Kind::usage ? 2 : 1; }

  [[nodiscard]] static HostError usage(std::string where, std::string message) {
    return {Kind::usage, std::move(where), std::move(message), {}};
  }
  [[nodiscard]] static HostError data(std::string where, std::string message) {
    return {Kind::data, std::move(where), std::move(message), {}};
  }
};

/// The error as it is printed: "error: WHERE: MESSAGE" ("error: MESSAGE" without a place), then
/// a line of the same form for each further fault; no newline after the last.
[[nodiscard]] std::string errorLines(const HostError& error);

}  // namespace brindlex::host
