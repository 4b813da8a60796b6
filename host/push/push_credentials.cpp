#include "host/push/push_credentials.hpp"

#include <array>
#include <random>

namespace brindlex::host {

namespace {

// Compares without stopping at the first difference, so the time taken tells nothing of how
// much of a guess was right.
bool sameSecret(std::string_view given, std::string_view expected) noexcept {
  unsigned difference = given.size() == expected.size() ? 0U : 1U;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const char each = i < given.size() ? given[i] : '\0';
    difference |= static_cast<unsigned>(static_cast<unsigned char>(each) ^ static_cast<unsigned char>(expected[i]));
  }
  return difference == 0;
}

}  // namespace

std::string makePushToken() {
  std::random_device source;
  constexpr char digits[] = "0123456789abcdef";
  std::string token;
  token.reserve(64);
  for (int word = 0; word < 8; ++word) {
    std::uint32_t bits = source();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) token.push_back(digits[bits & 0xF]);
  }
  return token;
}

std::string liveActivityTopic(std::string_view appBundleIdentifier) {
  return std::string(appBundleIdentifier) + ".push-type.liveactivity";
}

std::optional<PushAnswer> checkPushHeaders(const PushRequestHeaders& headers, std::string_view token,
                                           std::string_view topic) {
  if (headers.authorization.empty()) {
    return serviceAnswer(403, "MissingProviderToken", "send Authorization: Bearer <the token the simulator printed>");
  }
  constexpr std::string_view scheme = "Bearer ";
  const std::string& authorization = headers.authorization.front();
  if (headers.authorization.size() != 1 || !authorization.starts_with(scheme) ||
      !sameSecret(std::string_view(authorization).substr(scheme.size()), token)) {
    return serviceAnswer(403, "InvalidProviderToken", "the bearer token is not the one the simulator printed");
  }
  if (headers.pushType.size() != 1 || headers.pushType.front() != "liveactivity") {
    return serviceAnswer(400, "InvalidPushType", "a Live Activity push is sent with apns-push-type: liveactivity");
  }
  if (headers.topic.empty()) return serviceAnswer(400, "MissingTopic", "send apns-topic: " + std::string(topic));
  if (headers.topic.size() != 1 || headers.topic.front() != topic) {
    return serviceAnswer(400, "BadTopic", "the topic is " + std::string(topic));
  }
  if (headers.priority.size() > 1 ||
      (headers.priority.size() == 1 && headers.priority.front() != "5" && headers.priority.front() != "10")) {
    return serviceAnswer(400, "BadPriority", "apns-priority is 5 or 10");
  }
  return std::nullopt;
}

}  // namespace brindlex::host
