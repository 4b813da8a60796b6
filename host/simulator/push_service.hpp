#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/push/provider_token.hpp"
#include "host/push/push_answer.hpp"
#include "host/push/push_request.hpp"
#include "host/simulator/push_ledger.hpp"

namespace brindlex::host {

/// Which way a push came in: both take the service's checks and reach the same ledger.
enum class PushEntry : std::uint8_t {
  /// The service's own interface: HTTP/2, POST /3/device/<token>, provider tokens (JWT).
  http2,
  /// The simulator's HTTP/1.1 POST /push, with the token it printed, to the app as a whole.
  simulatorRoute,
};

/// The simulated push service: the checks the real one makes, then the hand-over to the phone.
struct PushService {
  /// Where pushes go; shared with the simulator.
  std::shared_ptr<ActivityLedger> ledger;
  /// "<app bundle id>.push-type.liveactivity".
  std::string topic;
  /// The simulator's own bearer token, for its route.
  std::string simulatorToken;
  /// The team keys the HTTP/2 door checks provider tokens against.
  std::vector<TeamKey> keys;
  /// The service's clock (real time: skipping the phone's clock doesn't age provider tokens).
  std::function<platform::Date()> realNow = [] { return platform::Date::now(); };
  /// Called on the server's thread when the ledger holds something new for the main actor to
  /// show; it must only hand that on.
  std::function<void()> wake;
};

/// What the service takes from a request's head once it has passed every check.
struct AcceptedHead {
  std::string apnsId;
  std::optional<std::string> deviceToken;
  PushDeliveryOptions options;
};

/// The checks made before the body is read, in the service's order: the method (405
/// MethodNotAllowed), the path (404 BadPath; the device token), a header given twice (400
/// DuplicateHeaders), the apns-id (400 BadMessageId), the token (403, 429), then the push type,
/// topic, priority, expiration and collapse id. `connection` keeps the HTTP/2 connection's
/// provider token; the simulator's route has none.
[[nodiscard]] std::expected<AcceptedHead, PushAnswer> checkPushHead(const PushService& service, PushEntry door,
                                                                    std::string_view method, std::string_view path,
                                                                    std::span<const HeaderField> headers,
                                                                    ConnectionTokenState* connection);

/// The whole answer to one push request: the head's checks, the payload's size (400
/// PayloadEmpty, 413 PayloadTooLarge), then the ledger, which answers for the device token and
/// says what the phone did. Every answer carries an apns-id.
[[nodiscard]] PushAnswer answerPush(const PushService& service, PushEntry door, std::string_view method,
                                    std::string_view path, std::span<const HeaderField> headers, std::string_view body,
                                    ConnectionTokenState* connection);

}  // namespace brindlex::host
