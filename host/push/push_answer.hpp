#pragma once

#include <string>
#include <string_view>

#include "host/push/service_reason.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// The project's own answer header: what the phone did with an accepted push (`PhoneOutcome`).
inline constexpr std::string_view phoneHeader = "brindlex-phone";
/// The project's own answer header: why the service refused, in words (the body holds only the reason).
inline constexpr std::string_view detailHeader = "brindlex-detail";

/// The push service's answer to one request: 200 with an empty body, or a status with
/// `{"reason":"…"}` (and, for 410, `"timestamp"`). Every answer carries an `apns-id`; the
/// simulator adds what the phone did (`phone`) or why it refused (`detail`), each a header of
/// its own, so that the service's part stays exactly the service's.
struct PushAnswer {
  int status = 200;
  /// Empty, or one JSON object.
  std::string body;
  /// The request's apns-id, or one the service made.
  std::string apnsId;
  /// For an accepted push: one line of JSON saying what the phone did with it.
  std::string phone;
  /// For a refusal: what was wrong, in words.
  std::string detail;

  friend bool operator==(const PushAnswer&, const PushAnswer&) = default;
};

/// 200, empty, with what the phone did.
[[nodiscard]] PushAnswer acceptedAnswer(std::string apnsId, std::string phone);

/// {"reason":"<name>"}: a refusal's body, and the debug data of the GOAWAY that ends a connection.
[[nodiscard]] std::string reasonJson(ServiceReason reason);

/// The reason's status with {"reason":"<name>"}.
[[nodiscard]] PushAnswer refusedAnswer(ServiceReason reason, std::string apnsId, std::string detail);

/// 410 {"reason":"Unregistered","timestamp":<milliseconds since 1970>}: the token stopped
/// being valid at `since`.
[[nodiscard]] PushAnswer unregisteredAnswer(platform::Date since, std::string apnsId, std::string detail);

}  // namespace brindlex::host
