#pragma once

#include <memory>

#include "host/push_door/http2_session.hpp"
#include "host/simulator/push_service.hpp"

namespace brindlex::host {

/// The service's answer as an HTTP/2 response: its status and body, apns-id, and the project's
/// own headers.
[[nodiscard]] Http2Response http2Response(const PushAnswer& answer);

/// The handler of one connection to the push door: each request through the service's checks
/// to the ledger, the connection's provider token kept from one request to the next.
[[nodiscard]] Http2Session::Handler pushDoorHandler(std::shared_ptr<const PushService> service);

}  // namespace brindlex::host
