// The push endpoint on a real loopback socket: the push service's checks and answers, and the
// pushes applied to the phone's activity in the order of their timestamps.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/push/push_credentials.hpp"
#include "host/simulator/event_hub.hpp"
#include "host/simulator/push_route.hpp"
#include "host/simulator/simulator_server.hpp"
#include "http_test_client.hpp"
#include "serving_server.hpp"

namespace {

using namespace brindlex::host;
using brindlex::host::testing::Headers;
using brindlex::host::testing::Response;
using brindlex::host::testing::ServingServer;
using brindlex::host::testing::TestClient;

constexpr std::string_view token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::string topic = liveActivityTopic("org.example.brindlex");
constexpr double startOfTest = 1767081600;

class PushEndpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SimulatorServer::Options options;
    options.hub = &hub;
    options.token = std::string(token);
    options.routes = pushRoutes(PushEndpoint{ledger, std::string(token), topic, [this] { ++wakes; }});
    serving.emplace(std::move(options));
    ASSERT_TRUE(*serving) << serving->error();
    server = serving->get();
  }

  void TearDown() override {
    hub.close();
    serving.reset();
  }

  static Headers pushHeaders() {
    return {
        {"Authorization", "Bearer " + std::string(token)}, {"apns-push-type", "liveactivity"}, {"apns-topic", topic}};
  }

  std::optional<Response> push(std::string_view body, const Headers& headers = pushHeaders(),
                               std::string_view method = "POST") {
    TestClient client(server->port());
    if (!client.connected() ||
        !client.send(brindlex::host::testing::request(method, pushPath, server->port(), headers, body))) {
      return std::nullopt;
    }
    return client.response();
  }

  // The phone's clock stands still at the start of the test, so that the answers are fixed.
  std::shared_ptr<ActivityLedger> ledger =
      std::make_shared<ActivityLedger>([] { return platform::Date::fromUnixSeconds(startOfTest); });
  std::atomic<int> wakes{0};
  EventHub hub;
  std::optional<ServingServer> serving;
  SimulatorServer* server = nullptr;
};

std::string update(int timestamp, std::string_view phase = "paused") {
  return R"x({"aps":{"event":"update","timestamp":)x" + std::to_string(timestamp) + R"x(,"content-state":{"phase":")x" +
         std::string(phase) + R"x(","elapsed":12}}})x";
}

const std::string start =
    R"x({"aps":{"event":"start","timestamp":100,"attributes-type":"RecordingActivityAttributes",)x"
    R"x("attributes":{"title":"Walk"},"content-state":{"phase":"recording","elapsed":0}}})x";

TEST_F(PushEndpointTest, RefusesAsThePushServiceDoes) {
  struct Case {
    std::string name;
    Headers headers;
    std::string body;
    int status;
    std::string answer;
  };
  const auto without = [](std::string_view name) {
    Headers headers = pushHeaders();
    std::erase_if(headers, [&](const auto& field) { return field.first == name; });
    return headers;
  };
  Headers otherToken = without("Authorization");
  otherToken.emplace_back("Authorization", "Bearer " + std::string(64, 'f'));
  Headers otherTopic = without("apns-topic");
  otherTopic.emplace_back("apns-topic", "org.example.brindlex");
  const std::vector<Case> cases{
      {"no token", without("Authorization"), update(1), 403,
       R"x({"reason":"MissingProviderToken","message":"send Authorization: Bearer <the token the simulator printed>"})x"},
      {"another token", otherToken, update(1), 403,
       R"x({"reason":"InvalidProviderToken","message":"the bearer token is not the one the simulator printed"})x"},
      {"no push type", without("apns-push-type"), update(1), 400,
       R"x({"reason":"InvalidPushType","message":"a Live Activity push is sent with apns-push-type: liveactivity"})x"},
      {"the app's own topic", otherTopic, update(1), 400,
       R"x({"reason":"BadTopic","message":"the topic is org.example.brindlex.push-type.liveactivity"})x"},
      {"over 4096 bytes", pushHeaders(), update(1) + std::string(4096, ' '), 413,
       R"x({"reason":"PayloadTooLarge","kind":"dataCorrupted","path":"(top level)","message":"4184 bytes, more than the 4096 a push may carry"})x"},
      {"empty", pushHeaders(), "", 400,
       R"x({"reason":"PayloadEmpty","kind":"dataCorrupted","path":"(top level)","message":"the payload is empty"})x"},
      {"no timestamp", pushHeaders(), R"x({"aps":{"event":"end"}})x", 400,
       R"x({"reason":"BadTimestamp","kind":"keyNotFound","path":"aps.timestamp","message":"key not found"})x"},
      {"a content state the extension can't decode", pushHeaders(), update(1, "Paused"), 400,
       R"x({"reason":"BadContentState","kind":"dataCorrupted","path":"aps.content-state.phase","message":"invalid raw value \"Paused\""})x"},
      {"an update before any start", pushHeaders(), update(1), 410,
       R"x({"reason":"Unregistered","timestamp":1767081600000,"message":"no Live Activity has been started"})x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = push(c.body, c.headers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result_int(), c.status);
    EXPECT_EQ(answer->body(), c.answer);
  }
  EXPECT_FALSE(ledger->record().has_value());

  const auto get = push("", pushHeaders(), "GET");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->result_int(), 405);
  EXPECT_EQ(get->body(), R"x({"reason":"MethodNotAllowed","message":"pushes are sent with POST"})x");
}

TEST_F(PushEndpointTest, AppliesPushesInTheOrderOfTheirTimestamps) {
  const auto started = push(start);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->result_int(), 200);
  EXPECT_EQ(started->body(), "");
  ASSERT_TRUE(ledger->record().has_value());
  EXPECT_EQ(ledger->record()->attributes.title, "Walk");

  const auto later = push(update(200));
  ASSERT_TRUE(later);
  EXPECT_EQ(later->result_int(), 200);
  EXPECT_EQ(later->body(), "");
  EXPECT_EQ(ledger->record()->state.phase, brindlex::Phase::paused);

  // Delivered, but the phone ignores it: the answer says so.
  const auto older = push(update(150, "saved"));
  ASSERT_TRUE(older);
  EXPECT_EQ(older->result_int(), 200);
  EXPECT_EQ(older->body(),
            R"x({"ignored":true,"reason":"OutdatedTimestamp","message":"older than the last change applied: )x"
            R"x(timestamp 150 (1970-01-01 00:02:30 UTC) is before 200 (1970-01-01 00:03:20 UTC)"})x");
  EXPECT_EQ(ledger->record()->state.phase, brindlex::Phase::paused);

  // A dismissal date already past takes the activity off the Lock Screen at once.
  const auto ended = push(R"x({"aps":{"event":"end","timestamp":300,"dismissal-date":0}})x");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->result_int(), 200);
  EXPECT_EQ(ledger->record()->life, ActivityLife::dismissed);
  const auto afterEnd = push(update(400));
  ASSERT_TRUE(afterEnd);
  EXPECT_EQ(afterEnd->result_int(), 410);

  // Every change went to the ledger for the main actor to show; it was woken once, since nothing took them.
  const ActivityLedger::Steps steps = ledger->takeSteps();
  ASSERT_EQ(steps.steps.size(), 5U);
  EXPECT_EQ(steps.steps[2].refusal->kind, ChangeRefusal::Kind::outdated);
  EXPECT_EQ(wakes.load(), 1);
}

}  // namespace
