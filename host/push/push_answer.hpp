#pragma once

#include <string>
#include <string_view>

#include "host/push/activity_lifecycle.hpp"
#include "host/push/push_payload.hpp"

namespace brindlex::host {

/// An answer of the simulator's push endpoint, in the push service's manner: 200 with an
/// empty body when the push was applied, otherwise JSON with a "reason".
struct PushAnswer {
  int status = 200;
  /// Empty, or one JSON object.
  std::string body;

  friend bool operator==(const PushAnswer&, const PushAnswer&) = default;
};

/// 200, empty.
[[nodiscard]] PushAnswer appliedAnswer();

/// 400 or 413: {"reason":"BadContentState","kind":"keyNotFound","path":"aps.content-state.elapsed",
/// "message":"key not found"}.
[[nodiscard]] PushAnswer faultAnswer(const PushFault& fault);

/// A change the phone didn't apply. Outdated: 200 (the service delivered it; the phone ignored
/// it) with {"ignored":true,"reason":"OutdatedTimestamp","message":…}. Ended, or none started:
/// 410 {"reason":"Unregistered","timestamp":<ms of the end, or of now>,"message":…}, as for a
/// token that is no longer valid.
[[nodiscard]] PushAnswer refusalAnswer(const ChangeRefusal& refusal);

/// A refusal of the service itself (403 InvalidProviderToken, 405 MethodNotAllowed, …).
[[nodiscard]] PushAnswer serviceAnswer(int status, std::string_view reason, std::string_view message = {});

}  // namespace brindlex::host
