#pragma once

#include <chrono>
#include <expected>
#include <istream>
#include <optional>
#include <string>

#include "host/cli/cli_error.hpp"
#include "host/hosting/hosted_extension.hpp"

namespace brindlex::host {

/// `brindlex-host push PAYLOAD --to URL [--token TOKEN] [--priority 5|10]`.
struct PushRequest {
  /// The payload file; "-" reads standard input.
  std::string path = "-";
  /// The simulator's push endpoint, "http://127.0.0.1:<port>/push" as it printed it.
  std::string url;
  /// The bearer token the simulator printed; without one, BRINDLEX_PUSH_TOKEN's.
  std::optional<std::string> token;
  /// apns-priority: 10 (immediate) or 5 (low).
  int priority = 10;
  /// How long the whole exchange may take.
  std::chrono::milliseconds timeout{10000};
};

/// Posts the payload, as a server posts to the push service (bearer token, apns-push-type
/// liveactivity, the Live Activity topic of the extension's app), and tells how the simulator answered:
/// "200: applied" or "200: ignored: …" on success; the status and reason as a data error
/// otherwise. A payload over 4096 bytes is not sent: the service would refuse it. The answer
/// is read up to a bound, and `environmentToken` (BRINDLEX_PUSH_TOKEN) stands in for --token.
[[nodiscard]] std::expected<std::string, CliError> runPush(const HostedExtension& extension, const PushRequest& request,
                                                           const std::optional<std::string>& environmentToken,
                                                           std::istream& standardInput);

}  // namespace brindlex::host
