// The push service's side: its answers, and its checks of a request's headers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/push/push_answer.hpp"
#include "host/push/push_credentials.hpp"

namespace brindlex::host {
namespace {

TEST(PushAnswer, InThePushServicesManner) {
  EXPECT_EQ(appliedAnswer(), (PushAnswer{200, ""}));
  const auto fault = parsePushPayload(R"({"aps":{"event":"update","timestamp":1,"content-state":{"phase":"paused"}}})");
  ASSERT_FALSE(fault.has_value());
  EXPECT_EQ(faultAnswer(fault.error()),
            (PushAnswer{400, R"({"reason":"BadContentState","kind":"keyNotFound","path":"aps.content-state.elapsed",)"
                             R"("message":"key not found"})"}));
  const auto large = parsePushPayload(std::string(5000, ' '));
  ASSERT_FALSE(large.has_value());
  EXPECT_EQ(faultAnswer(large.error()).status, 413);

  const platform::Date last = platform::Date::fromUnixSeconds(200);
  EXPECT_EQ(
      refusalAnswer({ChangeRefusal::Kind::outdated, platform::Date::fromUnixSeconds(100), last, {}}),
      (PushAnswer{200,
                  R"x({"ignored":true,"reason":"OutdatedTimestamp","message":"older than the last change )x"
                  R"x(applied: timestamp 100 (1970-01-01 00:01:40 UTC) is before 200 (1970-01-01 00:03:20 UTC)"})x"}));
  const PushAnswer gone =
      refusalAnswer({ChangeRefusal::Kind::notRunning, last, last, platform::Date::fromUnixSeconds(150.5)});
  EXPECT_EQ(gone.status, 410);
  EXPECT_TRUE(gone.body.starts_with(R"({"reason":"Unregistered","timestamp":150500,)")) << gone.body;
}

TEST(PushCredentials, TheServicesChecksInItsOrder) {
  const std::string token = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";
  const std::string topic = liveActivityTopic("org.example.brindlex");
  EXPECT_EQ(topic, "org.example.brindlex.push-type.liveactivity");

  struct Case {
    std::string name;
    PushRequestHeaders headers;
    std::optional<std::string> reason;  // none: accepted
    int status = 0;
  };
  const std::vector<std::string> bearer{"Bearer " + token};
  const std::vector<std::string> type{"liveactivity"};
  const std::vector<std::string> topics{topic};
  const std::vector<Case> cases{
      {"all well", {bearer, type, topics, {}}, std::nullopt},
      {"with a priority", {bearer, type, topics, {"10"}}, std::nullopt},
      {"no token", {{}, type, topics, {}}, "MissingProviderToken", 403},
      {"another token", {{"Bearer " + std::string(64, 'a')}, type, topics, {}}, "InvalidProviderToken", 403},
      {"the token cut short", {{"Bearer " + token.substr(0, 63)}, type, topics, {}}, "InvalidProviderToken", 403},
      {"the token and more", {{"Bearer " + token + "0"}, type, topics, {}}, "InvalidProviderToken", 403},
      {"another scheme", {{"Basic " + token}, type, topics, {}}, "InvalidProviderToken", 403},
      {"the scheme in small letters", {{"bearer " + token}, type, topics, {}}, std::nullopt},
      {"the token in capitals",
       {{"Bearer " + std::string("0F1E") + token.substr(4)}, type, topics, {}},
       "InvalidProviderToken",
       403},
      {"two tokens", {{bearer.front(), bearer.front()}, type, topics, {}}, "InvalidProviderToken", 403},
      {"no push type", {bearer, {}, topics, {}}, "InvalidPushType", 400},
      {"an alert push", {bearer, {"alert"}, topics, {}}, "InvalidPushType", 400},
      {"no topic", {bearer, type, {}, {}}, "MissingTopic", 400},
      {"the app's own topic", {bearer, type, {"org.example.brindlex"}, {}}, "BadTopic", 400},
      {"priority 1", {bearer, type, topics, {"1"}}, "BadPriority", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PushAnswer> answer = checkPushHeaders(c.headers, token, topic);
    ASSERT_EQ(answer.has_value(), c.reason.has_value());
    if (!answer) continue;
    EXPECT_EQ(answer->status, c.status);
    EXPECT_TRUE(answer->body.starts_with(R"({"reason":")" + *c.reason + "\"")) << answer->body;
    EXPECT_EQ(answer->body.find(token), std::string::npos) << "an answer never repeats the token";
  }
}

}  // namespace
}  // namespace brindlex::host
