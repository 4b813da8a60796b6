#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/simulator/http/http_request.hpp"

namespace brindlex::host {

/// Who may use a route, checked before its body is read.
enum class RouteGuard {
  /// Any request that names this server: reads that change nothing (the page, its files, the
  /// event stream).
  reader,
  /// Changes state: the server's own page (its Origin, and `Sec-Fetch-Site: same-origin` when
  /// the browser sends that), or a tool with the bearer token.
  pageOrToken,
  /// Changes state, for tools outside the browser only: the bearer token.
  token,
};

/// Who this server is: what requests must name to reach it.
struct ServerIdentity {
  /// "127.0.0.1:8123".
  std::string authority;
  /// The secret the simulator printed at start, sent as `Authorization: Bearer <token>`.
  std::string token;
};

/// Checks that a request is meant for this server and comes from its own page: exactly one
/// Host header, equal to `authority` ("127.0.0.1:8123"), so that a name resolving to the
/// loopback address (DNS rebinding) gets nowhere; and at most one Origin header, equal to
/// "http://" + `authority` when present, so that another site's page can't drive the phone.
/// `hosts` and `origins` are the values of those headers, in order.
[[nodiscard]] std::optional<RequestRefusal> checkRequestPeer(const std::vector<std::string>& hosts,
                                                             const std::vector<std::string>& origins,
                                                             std::string_view authority);

/// Checks what `guard` asks of a request that already passed `checkRequestPeer`: nothing for
/// a reader; for a state change, proof of where it comes from. A page proves it with its
/// Origin (a browser always sends one on a POST, and a page elsewhere can't forge it); a tool
/// with `Authorization: Bearer <token>`. Refusals are 403, or 401 when only a token would do.
[[nodiscard]] std::optional<RequestRefusal> checkRouteGuard(const HttpRequest& request, RouteGuard guard,
                                                            const ServerIdentity& server);

/// Checks that a request's Content-Type is `mediaType` exactly (any case), with at most a
/// `charset=utf-8` parameter, as browsers add to forms; anything else is 415.
[[nodiscard]] std::optional<RequestRefusal> checkContentType(const HttpRequest& request, std::string_view mediaType);

}  // namespace brindlex::host
