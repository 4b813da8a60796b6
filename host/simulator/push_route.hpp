#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/simulator/http/http_reply.hpp"
#include "host/simulator/http/http_request.hpp"
#include "host/simulator/http_route.hpp"
#include "host/simulator/push_service.hpp"

namespace brindlex::host {

/// The simulator's own push route, POST /push: a push as a server sends it to the push service,
/// over HTTP/1.1 with the token the simulator printed, to the app as a whole (its running
/// activity, or its push-to-start token for a start). The same checks and answers as the
/// HTTP/2 door, through the same `PushService`.
inline constexpr std::string_view pushPath = "/push";

/// The answer to one request of the route.
[[nodiscard]] HttpReply answerPush(const HttpRequest& request, const PushService& service);

/// The service's answer as an HTTP/1.1 reply: its status and body, apns-id, and the project's
/// own headers.
[[nodiscard]] HttpReply pushReply(const PushAnswer& answer);

/// The route's routes: POST /push (its token checked from the head, before the body is read;
/// any content type; bodies up to 64 KiB, so that an oversized payload gets the service's 413),
/// every other method 405 MethodNotAllowed, and every path below it 404 BadPath, as JSON.
[[nodiscard]] std::vector<HttpRoute> pushRoutes(const std::shared_ptr<const PushService>& service);

}  // namespace brindlex::host
