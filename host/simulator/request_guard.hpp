#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlex::host {

/// Why a request is refused before anything looks at it.
struct RequestRefusal {
  int status = 403;
  /// A short plain-text reason; it never repeats what the request sent.
  std::string message;
};

/// Checks that a request is meant for this server and comes from its own page: exactly one
/// Host header, equal to `authority` ("127.0.0.1:8123"), so that a name resolving to the
/// loopback address (DNS rebinding) gets nowhere; and at most one Origin header, equal to
/// "http://" + `authority` when present, so that another site's page can't drive the phone.
/// `hosts` and `origins` are the values of those headers, in order.
[[nodiscard]] std::optional<RequestRefusal> checkRequestPeer(const std::vector<std::string>& hosts,
                                                             const std::vector<std::string>& origins,
                                                             std::string_view authority);

}  // namespace brindlex::host
