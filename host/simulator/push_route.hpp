#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/simulator/http/http_reply.hpp"
#include "host/simulator/http/http_request.hpp"
#include "host/simulator/http_route.hpp"
#include "host/simulator/push_ledger.hpp"

namespace brindlex::host {

/// The simulator's push endpoint, POST /push: it takes a Live Activity push as a server sends
/// it to the push service, checks it as the service does and applies it to the phone's
/// activity as the phone does, answering at once in the service's manner.
struct PushEndpoint {
  /// Where pushes go; shared with the simulator.
  std::shared_ptr<ActivityLedger> ledger;
  /// The bearer token the simulator printed.
  std::string token;
  /// "<app bundle id>.push-type.liveactivity".
  std::string topic;
  /// Called on the server's thread when the ledger holds something new for the main actor to
  /// show; it must only hand that on.
  std::function<void()> wake;
};

/// The endpoint's path.
inline constexpr std::string_view pushPath = "/push";

/// The answer to one request of the endpoint, the push applied when it is well formed. Headers
/// are checked first (token, push type, topic, priority: nothing is logged for a request that
/// fails them), then the payload; a refused payload and every applied or ignored push show in
/// the simulator's log.
[[nodiscard]] HttpReply answerPush(const HttpRequest& request, const PushEndpoint& endpoint);

/// The endpoint's routes: POST /push, and GET /push answered 405 MethodNotAllowed. The route
/// takes any content type and bodies up to 64 KiB, so that an oversized payload gets the
/// service's 413 PayloadTooLarge; the token is checked by the route itself, so that a refusal
/// also reads as the service's.
[[nodiscard]] std::vector<HttpRoute> pushRoutes(PushEndpoint endpoint);

}  // namespace brindlex::host
