#pragma once

#include <chrono>
#include <expected>
#include <istream>
#include <optional>
#include <string>

#include "host/error/host_error.hpp"
#include "host/hosting/hosted_extension.hpp"

namespace brindlex::host {

/// `brindlex-host push PAYLOAD --to URL [--push-key FILE --key-id ID --team-id ID] [--ca FILE]
/// [--token TOKEN] [--priority 10|5|1] [--expiration SECONDS]`.
struct PushRequest {
  /// The payload file; "-" reads standard input.
  std::string path = "-";
  /// The push door with a device token, "https://localhost:<port>/3/device/<token>" (HTTP/2
  /// over TLS; "http://" for h2c), or the simulator's own "http://127.0.0.1:<port>/push".
  std::string url;
  /// The team's key and ids, to sign a provider token with (the door).
  std::optional<std::string> keyFile;
  std::optional<std::string> keyId;
  std::optional<std::string> teamId;
  /// The authority to trust over TLS: the ca.pem the simulator printed.
  std::optional<std::string> authorityFile;
  /// For /push: the bearer token the simulator printed; without one, BRINDLEX_PUSH_TOKEN's.
  std::optional<std::string> token;
  /// apns-priority: 10 (immediate), 5 (low) or 1.
  int priority = 10;
  std::optional<long long> expiration;
  /// How long the whole exchange may take.
  std::chrono::milliseconds timeout{10000};
};

/// Posts the payload as a server posts to the push service: to the door over HTTP/2 with a
/// provider token it signs (ES256), or to the simulator's /push with its bearer token; with
/// apns-push-type liveactivity and the app's Live Activity topic. It tells how the service
/// answered and what the phone did: "200: applied", "200: ignoredAsOlder: …"; a refusal, or a
/// push the phone dropped, as a data error. A payload over 4096 bytes is not sent: the service would refuse it. The
/// answer is read up to a bound, and `environmentToken` (BRINDLEX_PUSH_TOKEN) stands in for --token.
[[nodiscard]] std::expected<std::string, HostError> runPush(const HostedExtension& extension,
                                                            const PushRequest& request,
                                                            const std::optional<std::string>& environmentToken,
                                                            std::istream& standardInput);

/// `brindlex-host provider-token --push-key FILE --key-id ID --team-id ID`: a provider token
/// signed now with the key, as a server makes one (for curl).
[[nodiscard]] std::expected<std::string, HostError> runProviderToken(const PushRequest& request);

}  // namespace brindlex::host
