// The push service's checks of a request, each refusal with the reason and status it answers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/push/push_answer.hpp"
#include "host/push/push_request.hpp"

namespace brindlex::host {
namespace {

const std::string topic = liveActivityTopic("org.example.brindlex");

// "accepted", or the reason's name.
std::string verdict(const std::vector<HeaderField>& fields) {
  auto headers = readPushHeaders(fields);
  if (!headers) return std::string(name(headers.error().reason));
  auto options = checkPushHeaders(*headers, topic);
  if (!options) return std::string(name(options.error().reason));
  return "accepted";
}

TEST(PushRequest, TheHeadersAreCheckedInTheServicesOrder) {
  EXPECT_EQ(topic, "org.example.brindlex.push-type.liveactivity");
  const std::vector<HeaderField> good{{"apns-push-type", "liveactivity"}, {"apns-topic", topic}};
  const auto with = [&](std::vector<HeaderField> more) {
    std::vector<HeaderField> fields = good;
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
  };
  struct Case {
    std::string name;
    std::vector<HeaderField> fields;
    std::string verdict;
  };
  const std::vector<Case> cases{
      {"all well", good, "accepted"},
      {"names in any case", {{"APNS-Push-Type", "liveactivity"}, {"Apns-Topic", topic}}, "accepted"},
      {"priority 10, 5 and 1", with({{"apns-priority", "1"}}), "accepted"},
      {"priority 7", with({{"apns-priority", "7"}}), "BadPriority"},
      {"expiration 0", with({{"apns-expiration", "0"}}), "accepted"},
      {"expiration in seconds", with({{"apns-expiration", "1767081600"}}), "accepted"},
      {"expiration not a number", with({{"apns-expiration", "abc"}}), "BadExpirationDate"},
      {"expiration negative", with({{"apns-expiration", "-5"}}), "BadExpirationDate"},
      {"expiration with a fraction", with({{"apns-expiration", "5.5"}}), "BadExpirationDate"},
      {"expiration past 64 bits", with({{"apns-expiration", "99999999999999999999"}}), "BadExpirationDate"},
      {"expiration empty", with({{"apns-expiration", ""}}), "BadExpirationDate"},
      {"expiration twice", with({{"apns-expiration", "1"}, {"apns-expiration", "2"}}), "DuplicateHeaders"},
      {"the topic twice", with({{"apns-topic", topic}}), "DuplicateHeaders"},
      {"collapse id of 64 bytes", with({{"apns-collapse-id", std::string(64, 'c')}}), "accepted"},
      {"collapse id of 65 bytes", with({{"apns-collapse-id", std::string(65, 'c')}}), "BadCollapseId"},
      {"no push type", {{"apns-topic", topic}}, "InvalidPushType"},
      {"an alert push", {{"apns-push-type", "alert"}, {"apns-topic", topic}}, "InvalidPushType"},
      {"no topic", {{"apns-push-type", "liveactivity"}}, "MissingTopic"},
      {"the app's own topic", {{"apns-push-type", "liveactivity"}, {"apns-topic", "org.example.brindlex"}}, "BadTopic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(verdict(c.fields), c.verdict);
  }
}

TEST(PushRequest, TheDeviceTokenComesFromThePath) {
  struct Case {
    std::string path;
    std::string verdict;  // the token, or the reason
  };
  const std::vector<Case> cases{
      {"/3/device/00FFab", "00ffab"},
      {"/3/device/", "MissingDeviceToken"},
      {"/3/device/abc", "BadDeviceToken"},
      {"/3/device/zz", "BadDeviceToken"},
      {"/3/device/" + std::string(402, 'a'), "BadDeviceToken"},
      {"/3/device", "BadPath"},
      {"/push", "BadPath"},
      {"/", "BadPath"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto token = deviceTokenOfPath(c.path);
    EXPECT_EQ(token ? *token : std::string(name(token.error().reason)), c.verdict);
  }
}

TEST(PushRequest, EveryAnswerCarriesAnApnsIdOnlyTheOneSentIfItIsOne) {
  const std::string id = "123e4567-e89b-12d3-a456-42665544000A";
  const std::string other = "00000000-0000-4000-8000-000000000000";
  struct Case {
    std::string name;
    std::vector<HeaderField> fields;
    bool echoed;
    bool bad;
  };
  const std::vector<Case> cases{
      {"a UUID", {{"apns-topic", "t"}, {"apns-id", id}}, true, false},
      {"a UUID, the name in capitals", {{"APNS-ID", id}}, true, false},
      {"none", {{"apns-topic", "t"}}, false, false},
      {"not a UUID", {{"apns-id", "not-a-uuid"}}, false, true},
      {"no dashes", {{"apns-id", "123e4567e89b12d3a456426655440000"}}, false, true},
      // Refused as DuplicateHeaders: neither is the request's own, so neither is echoed.
      {"two UUIDs", {{"apns-id", other}, {"apns-id", id}}, false, false},
      {"the same UUID twice", {{"apns-id", id}, {"apns-id", id}}, false, false},
      {"a UUID and another", {{"apns-id", id}, {"apns-id", "x"}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool bad = !c.bad;
    const std::string answered = answerApnsId(c.fields, bad);
    EXPECT_EQ(bad, c.bad);
    if (c.echoed) {
      EXPECT_EQ(answered, id);
      continue;
    }
    EXPECT_NE(answered, id);
    EXPECT_NE(answered, other);
    ASSERT_EQ(answered.size(), 36U);
    EXPECT_EQ(answered[14], '4') << "a version 4 UUID: " << answered;
  }
  EXPECT_NE(makeApnsId(), makeApnsId());
}

TEST(PushRequest, TheServicesAnswersAreOnlyItsOwn) {
  EXPECT_EQ(refusedAnswer(ServiceReason::BadDeviceToken, "id", "why"),
            (PushAnswer{400, R"({"reason":"BadDeviceToken"})", "id", "", "why"}));
  EXPECT_EQ(refusedAnswer(ServiceReason::TooManyProviderTokenUpdates, "id", "").status, 429);
  EXPECT_EQ(refusedAnswer(ServiceReason::PayloadTooLarge, "id", "").status, 413);
  EXPECT_EQ(unregisteredAnswer(platform::Date::fromUnixSeconds(150.5), "id", "").body,
            R"({"reason":"Unregistered","timestamp":150500})");
  EXPECT_EQ(acceptedAnswer("id", "{}"), (PushAnswer{200, "", "id", "{}", ""}));
  EXPECT_EQ(checkPayloadSize(0).error().reason, ServiceReason::PayloadEmpty);
  EXPECT_EQ(checkPayloadSize(4097).error(),
            (ServiceRefusal{ServiceReason::PayloadTooLarge, "4097 bytes, more than the 4096 a push may carry"}));
  EXPECT_TRUE(checkPayloadSize(4096));
}

TEST(PushRequest, TheSimulatorsOwnTokenIsComparedWhole) {
  const std::string token = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";
  struct Case {
    std::optional<std::string> authorization;
    std::string verdict;
  };
  const std::vector<Case> cases{
      {"Bearer " + token, "accepted"},
      {"bearer " + token, "accepted"},
      {std::nullopt, "MissingProviderToken"},
      {"Bearer " + token.substr(0, 63), "InvalidProviderToken"},
      {"Bearer " + token + "0", "InvalidProviderToken"},
      {"Basic " + token, "InvalidProviderToken"},
      {"Bearer 0F1E" + token.substr(4), "InvalidProviderToken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.authorization.value_or("(none)"));
    const auto checked = checkSimulatorToken(c.authorization, token);
    EXPECT_EQ(checked ? std::string("accepted") : std::string(name(checked.error().reason)), c.verdict);
    if (!checked) {
      EXPECT_EQ(checked.error().detail.find(token), std::string::npos) << "never repeats the token";
    }
  }
}

}  // namespace
}  // namespace brindlex::host
