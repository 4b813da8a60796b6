#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "host/error/host_error.hpp"
#include "host/hosting/hosted_extension.hpp"
#include "platform/core/date.hpp"
#include "platform/localization/locale.hpp"

namespace brindlex::host {

/// What the command line tool reads from its process, passed in so that a test can run it.
struct CliContext {
  /// Read by `decode -` and `render --state @-`.
  std::istream* standardInput = nullptr;
  /// The moment live timers are drawn at.
  platform::Date now{};
  /// The locale used when --locale isn't given.
  platform::Locale locale{};
  /// `push`'s token when --token isn't given: BRINDLEX_PUSH_TOKEN's value, so it needn't show
  /// in the process list.
  std::optional<std::string> pushToken;
};

/// What one run printed and how it ended. Output is produced whole or not at all: a run that
/// fails prints nothing on standard output.
struct CliRun {
  int exitCode = 0;
  std::string out;
  std::string err;
};

/// A run that failed with `error`: its exit code, and the error's lines (made safe for a
/// terminal) on standard error, `after` below them. Every failing run ends here.
[[nodiscard]] CliRun failedRun(const HostError& error, std::string_view after = {});

/// Runs `brindlex-host` with `arguments` (without the program name) on `extension`.
/// Exit status: 0 on success; 1 when the data is at fault (activity data that doesn't decode
/// or is larger than the platform carries, including a bad --state; a file that can't be read or written); 2 when the
/// command line is (an unknown command or option, a missing argument, a value that isn't one
/// of the accepted spellings).
[[nodiscard]] CliRun runCli(const HostedExtension& extension, const std::vector<std::string>& arguments,
                            const CliContext& context);

}  // namespace brindlex::host
