#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/push/push_answer.hpp"

namespace brindlex::host {

/// The topic a Live Activity push names: "<app bundle id>.push-type.liveactivity".
[[nodiscard]] std::string liveActivityTopic(std::string_view appBundleIdentifier);

/// The headers of one push request that the push service checks, each with every value sent.
struct PushRequestHeaders {
  std::vector<std::string> authorization;
  std::vector<std::string> pushType;
  std::vector<std::string> topic;
  std::vector<std::string> priority;
};

/// How the push service would refuse the request's headers, checked in its order: the bearer
/// token (403 MissingProviderToken, InvalidProviderToken), the push type (400 InvalidPushType:
/// it must be "liveactivity"), the topic (400 MissingTopic, BadTopic) and the priority
/// (400 BadPriority: 5 or 10, when given). None when they are fine. The token is compared in
/// constant time, and no answer repeats what was sent.
[[nodiscard]] std::optional<PushAnswer> checkPushHeaders(const PushRequestHeaders& headers, std::string_view token,
                                                         std::string_view topic);

}  // namespace brindlex::host
