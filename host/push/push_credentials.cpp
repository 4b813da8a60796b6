/*
 * Checks a push request's headers against one expected token and topic, and answers with the first
 * fault found, so a request with several hears of one at a time. Each header comes as the list of
 * its values, which lets a repeated header be refused even when its first value is right.
 */
#include "host/push/push_credentials.hpp"

#include <cctype>

namespace brindlex::host {

namespace {

// Compares without stopping at the first difference, so the time taken tells nothing of how
// much of a guess was right.
bool sameSecret(std::string_view given, std::string_view expected) noexcept {
  // A difference in length counts from the start. Otherwise "abcd" would match an expected "abc",
  // as the loop compares only three characters.
  unsigned difference = given.size() == expected.size() ? 0U : 1U;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // A shorter text is filled up with NULs, so the loop runs the full expected length without
    // reading past the end.
    const char each = i < given.size() ? given[i] : '\0';
    difference |= static_cast<unsigned>(static_cast<unsigned char>(each) ^ static_cast<unsigned char>(expected[i]));
  }
  return difference == 0;
}

}  // namespace

std::string liveActivityTopic(std::string_view appBundleIdentifier) {
  return std::string(appBundleIdentifier) + ".push-type.liveactivity";
}

std::optional<PushAnswer> checkPushHeaders(const PushRequestHeaders& headers, std::string_view token,
                                           std::string_view topic) {
  if (headers.authorization.empty()) {
    return serviceAnswer(403, "MissingProviderToken", "send Authorization: Bearer <the token the simulator printed>");
  }
  const std::string_view authorization = headers.authorization.front();
  // The scheme's name is case-insensitive; the token itself is not.
  constexpr std::string_view scheme = "bearer ";
  // Being longer than the scheme keeps the loop's reads in range.
  bool bearer = authorization.size() > scheme.size();
  for (std::size_t i = 0; bearer && i < scheme.size(); ++i) {
    bearer = static_cast<char>(std::tolower(static_cast<unsigned char>(authorization[i]))) == scheme[i];
  }
  // `bearer` is tested before substr, which throws when its start lies beyond the end of a shorter
  // text.
  if (headers.authorization.size() != 1 || !bearer || !sameSecret(authorization.substr(scheme.size()), token)) {
    return serviceAnswer(403, "InvalidProviderToken", "the bearer token is not the one the simulator printed");
  }
  if (headers.pushType.size() != 1 || headers.pushType.front() != "liveactivity") {
    return serviceAnswer(400, "InvalidPushType", "a Live Activity push is sent with apns-push-type: liveactivity");
  }
  if (headers.topic.empty()) return serviceAnswer(400, "MissingTopic", "send apns-topic: " + std::string(topic));
  if (headers.topic.size() != 1 || headers.topic.front() != topic) {
    return serviceAnswer(400, "BadTopic", "the topic is " + std::string(topic));
  }
  // Priority is compared as text and may be left out: "5" passes, "05" doesn't.
  if (headers.priority.size() > 1 ||
      (headers.priority.size() == 1 && headers.priority.front() != "5" && headers.priority.front() != "10")) {
    return serviceAnswer(400, "BadPriority", "apns-priority is 5 or 10");
  }
  return std::nullopt;
}

}  // namespace brindlex::host
