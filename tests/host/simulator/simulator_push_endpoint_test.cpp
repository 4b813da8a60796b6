// The push endpoint on a real loopback socket: the push service's checks and answers, and the
// pushes applied to the phone's activity in the order of their timestamps.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "extension/model/activity_json.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/push/push_request.hpp"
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
// Unix seconds. The 410 answer at the end of the tests gives the same moment in milliseconds,
// 1767081600000.
constexpr double startOfTest = 1767081600;

const HostedExtension& brindlexExtension() {
  static const HostedExtension extension = hostedBrindlex();
  return extension;
}

// Each test gets its own ledger, hub and server, so a started activity or a counted wake never
// carries over to the next. Requests go through a real connection with push(), and their effects
// are read directly from the ledger, which the test and the push service share.
class PushEndpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SimulatorServer::Options options;
    // The server gets a plain pointer to the fixture's hub, so the hub has to outlive it.
    options.hub = &hub;
    options.token = std::string(token);
    auto service = std::make_shared<PushService>();
    service->ledger = ledger;
    service->topic = topic;
    service->simulatorToken = std::string(token);
    // The callback captures the fixture, so the server has to be gone before the fixture's members
    // are.
    service->wake = [this] { ++wakes; };
    options.routes = pushRoutes(service);
    serving.emplace(std::move(options));
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test uses server while
    // it is still null.
    ASSERT_TRUE(*serving) << serving->error();
    server = serving->get();
  }

  void TearDown() override {
    // The hub is closed while the server still exists, and the server is then destroyed before the
    // hub it points to. After the reset, the server pointer no longer refers to anything.
    hub.close();
    serving.reset();
  }

  // The smallest set of headers with which a push is accepted; the refusal cases remove or add one
  // field at a time.
  static Headers pushHeaders() {
    return {
        {"Authorization", "Bearer " + std::string(token)}, {"apns-push-type", "liveactivity"}, {"apns-topic", topic}};
  }

  // Opens a new connection for each request. Nothing comes back when connecting or sending fails
  // or no response can be read, so callers assert the result before using it. The default headers
  // are built anew for each call.
  std::optional<Response> push(std::string_view body, const Headers& headers = pushHeaders(),
                               std::string_view method = "POST", std::string_view path = pushPath) {
    TestClient client(server->port());
    if (!client.connected() ||
        !client.send(brindlex::host::testing::request(method, path, server->port(), headers, body))) {
      return std::nullopt;
    }
    return client.response();
  }

  // The phone's clock stands still at the start of the test, so that the answers are fixed.
  std::shared_ptr<ActivityLedger> ledger = std::make_shared<ActivityLedger>(
      brindlexExtension(), [] { return platform::Date::fromUnixSeconds(startOfTest); });
  // The test's thread waits in the client while the server answers, so the count is atomic.
  std::atomic<int> wakes{0};
  EventHub hub;
  std::optional<ServingServer> serving;
  SimulatorServer* server = nullptr;
};

// With a one-digit timestamp and the default phase the text is 88 bytes long. The test of the size
// limit counts on that, so a change to the wording here changes the number expected there.
std::string update(int timestamp, std::string_view phase = "paused") {
  return R"x({"aps":{"event":"update","timestamp":)x" + std::to_string(timestamp) + R"x(,"content-state":{"phase":")x" +
         std::string(phase) + R"x(","elapsed":12}}})x";
}

// Its timestamp of 100 is lower than those of the updates sent after it, which therefore count as
// newer.
const std::string start =
    R"x({"aps":{"event":"start","timestamp":100,"attributes-type":"RecordingActivityAttributes",)x"
    R"x("attributes":{"title":"Walk"},"content-state":{"phase":"recording","elapsed":0}}})x";

// Each case spoils one thing in an otherwise acceptable push, so the reason in the answer can come
// only from that. The body holds just the reason; the explanation travels in the brindlex-detail
// header.
TEST_F(PushEndpointTest, RefusesAsThePushServiceDoes) {
  struct Case {
    std::string name;
    Headers headers;
    std::string body;
    int status;
    std::string reason;
    std::string detail;
  };
  const auto without = [](std::string_view name) {
    Headers headers = pushHeaders();
    // Names are compared exactly, so a name has to be spelled as in pushHeaders() or nothing is
    // removed.
    std::erase_if(headers, [&](const auto& field) { return field.first == name; });
    return headers;
  };
  const auto with = [](std::string name, std::string value) {
    Headers headers = pushHeaders();
    // Appends without replacing, so naming a field that is already there makes a duplicate; a
    // changed value needs without() first, as for the token and the topic below.
    headers.emplace_back(std::move(name), std::move(value));
    return headers;
  };
  // Both copies hold the same valid value, so it is the repetition alone that is refused.
  Headers doubled = with("apns-expiration", "1");
  doubled.emplace_back("apns-expiration", "1");
  Headers otherToken = without("Authorization");
  otherToken.emplace_back("Authorization", "Bearer " + std::string(64, 'f'));
  Headers otherTopic = without("apns-topic");
  // The bare app id, without the .push-type.liveactivity ending that the expected topic has.
  otherTopic.emplace_back("apns-topic", "org.example.brindlex");
  const std::vector<Case> cases{
      {"no token", without("Authorization"), update(1), 403, "MissingProviderToken",
       "send Authorization: Bearer <the token the simulator printed>"},
      {"another token", otherToken, update(1), 403, "InvalidProviderToken",
       "the bearer token is not the one the simulator printed"},
      {"no push type", without("apns-push-type"), update(1), 400, "InvalidPushType",
       "a Live Activity push is sent with apns-push-type: liveactivity"},
      {"the app's own topic", otherTopic, update(1), 400, "BadTopic",
       "the topic is org.example.brindlex.push-type.liveactivity"},
      {"an expiration that is no number", with("apns-expiration", "abc"), update(1), 400, "BadExpirationDate",
       "apns-expiration is whole Unix seconds, or 0"},
      {"a doubled expiration", doubled, update(1), 400, "DuplicateHeaders", "apns-expiration is given twice"},
      {"an apns-id that is no UUID", with("apns-id", "x"), update(1), 400, "BadMessageId",
       "apns-id is a UUID, 8-4-4-4-12 hex digits"},
      {"over 4096 bytes", pushHeaders(), update(1) + std::string(4096, ' '), 413, "PayloadTooLarge",
       "4184 bytes, more than the 4096 a push may carry"},
      {"empty", pushHeaders(), "", 400, "PayloadEmpty", "the payload is empty"},
      {"an update before any start", pushHeaders(), update(1), 400, "BadDeviceToken",
       "no Live Activity has been started, so it has no push token"},
      {"a start before iOS 17.2", pushHeaders(), start, 400, "BadDeviceToken",
       "push-to-start tokens exist from iOS 17.2; the phone runs 17.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = push(c.body, c.headers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result_int(), c.status);
    EXPECT_EQ(answer->body(), R"({"reason":")" + c.reason + "\"}");
    EXPECT_EQ(std::string((*answer)["brindlex-detail"]), c.detail);
    // A UUID in text is 32 hex digits and 4 hyphens. Every refusal carries one, even when the
    // request sent none or sent the unusable "x".
    EXPECT_EQ((*answer)["apns-id"].size(), 36U);
  }
  // After all the refusals the ledger still holds no activity, so the refused start left nothing
  // behind.
  EXPECT_FALSE(ledger->record().has_value());

  // Two apns-ids: the answer names neither as the request's.
  Headers twoIds = with("apns-id", "123e4567-e89b-12d3-a456-426655440000");
  twoIds.emplace_back("apns-id", "00000000-0000-4000-8000-000000000000");
  const auto twice = push(update(1), twoIds);
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->body(), R"({"reason":"DuplicateHeaders"})");
  const std::string answeredId((*twice)["apns-id"]);
  EXPECT_EQ(answeredId.size(), 36U);
  EXPECT_NE(answeredId, "123e4567-e89b-12d3-a456-426655440000");
  EXPECT_NE(answeredId, "00000000-0000-4000-8000-000000000000");

  // Other methods and paths, as JSON; the apns-id sent comes back.
  const Headers withId = with("apns-id", "123e4567-e89b-12d3-a456-426655440000");
  // The path is judged before the method: GET on /push/x is a 404, not a 405. A trailing slash
  // already makes it another path.
  for (const auto& [method, path, status, reason] :
       std::vector<std::tuple<std::string, std::string, int, std::string>>{{"GET", "/push", 405, "MethodNotAllowed"},
                                                                           {"PUT", "/push", 405, "MethodNotAllowed"},
                                                                           {"DELETE", "/push", 405, "MethodNotAllowed"},
                                                                           {"POST", "/push/", 404, "BadPath"},
                                                                           {"GET", "/push/x", 404, "BadPath"}}) {
    SCOPED_TRACE(method);
    SCOPED_TRACE(path);
    const auto answer = push(method == "GET" ? "" : update(1), withId, method, path);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result_int(), status);
    EXPECT_EQ(answer->body(), R"({"reason":")" + reason + "\"}");
    EXPECT_EQ(std::string((*answer)["Content-Type"]), "application/json");
    EXPECT_EQ(std::string((*answer)["apns-id"]), "123e4567-e89b-12d3-a456-426655440000");
  }
}

// The request also lacks a topic, yet the answer names the missing token, so that check comes
// first.
TEST_F(PushEndpointTest, AnUnauthenticatedPushIsRefusedBeforeItsBodyIsRead) {
  TestClient client(server->port());
  ASSERT_TRUE(client.connected());
  // The head promises a body that never comes: the answer may not wait for it.
  ASSERT_TRUE(client.send("POST /push HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->port()) +
                          "\r\napns-push-type: liveactivity\r\nContent-Length: 2000\r\n\r\n"));
  const auto answer = client.response();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->result_int(), 403);
  EXPECT_EQ(answer->body(), R"({"reason":"MissingProviderToken"})");
}

// The two routes have different limits, and the refusal has to name the one belonging to the
// requested path, 4096 bytes, rather than the larger one of the push route.
TEST_F(PushEndpointTest, APageRouteNamesItsOwnLimitBesideThePushRoutesLargerOne) {
  TestClient client(server->port());
  ASSERT_TRUE(client.connected());
  // Sent with the head, the chunks pass the push route's 64 KiB before the route is known.
  const std::string authority = "127.0.0.1:" + std::to_string(server->port());
  // Chunked encoding announces no total length, so the excess shows only as the bytes arrive. The
  // chunk size is hexadecimal: 11170 is 65536 + 4464 = 70000, above 64 KiB. The closing chunk is
  // never sent, so the answer can't wait for the end of the body.
  ASSERT_TRUE(client.send("POST /action HTTP/1.1\r\nHost: " + authority + "\r\nOrigin: http://" + authority +
                          "\r\nContent-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "11170\r\n" +
                          std::string(70000, 'a')));
  const auto answer = client.response();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->result_int(), 413);
  EXPECT_EQ(answer->body(), "the request's body is over 4096 bytes\n");
}

// The status tells only that the push was accepted; what the phone made of it is in the
// brindlex-phone header. The steps build on one another through the shared ledger, so their order
// matters.
TEST_F(PushEndpointTest, AnAcceptedPushIsTwoHundredAndEmptyWhateverThePhoneDoes) {
  // The phone the fixture starts with runs 17.0 and would refuse the start below.
  ledger->setSystem(pushToStartSystem);
  (void)ledger->takeSteps();
  const auto started = push(start);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->result_int(), 200);
  EXPECT_EQ(started->body(), "");
  EXPECT_EQ(std::string((*started)["brindlex-phone"]), R"x({"outcome":"applied"})x");
  ASSERT_TRUE(ledger->record().has_value());
  EXPECT_EQ(ledger->record()->attributes.title, "Walk");

  struct Case {
    std::string name;
    std::string body;
    std::string phone;
  };
  // The cases run in this order against one activity: 150 is older only because 200 was applied
  // just before it. Expected texts that stop after a comma leave the message open, since only the
  // beginning is compared.
  const std::vector<Case> cases{
      {"a later update", update(200), R"x({"outcome":"applied"})x"},
      {"an older one", update(150, "saved"), R"x({"outcome":"ignoredAsOlder","timestamp":150,"last":200})x"},
      {"one the extension can't decode", update(300, "Paused"),
       R"x({"outcome":"dropped","kind":"dataCorrupted","path":"aps.content-state.phase","message":"invalid raw value \"Paused\""})x"},
      {"not JSON", "{", R"x({"outcome":"dropped","kind":"dataCorrupted","path":"(top level)",)x"},
      {"null", "null",
       R"x({"outcome":"dropped","kind":"valueNotFound","path":"(top level)","message":"expected an object, found null"})x"},
      {"a timestamp past the year 9999", update(300).replace(update(300).find("300"), 3, "1e308"),
       R"x({"outcome":"dropped","kind":"dataCorrupted","path":"aps.timestamp",)x"},
      {"a negative timestamp", update(-5), R"x({"outcome":"dropped","kind":"dataCorrupted","path":"aps.timestamp",)x"},
      {"a start to the activity's own token's place", start, R"x({"outcome":"applied"})x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = push(c.body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result_int(), 200);
    EXPECT_EQ(answer->body(), "");
    EXPECT_TRUE(std::string((*answer)["brindlex-phone"]).starts_with(c.phone)) << (*answer)["brindlex-phone"];
  }
  // The update at 200 had set the phase to paused, so recording can only come from the second
  // start.
  EXPECT_EQ(brindlex::decodeContentState(ledger->record()->state)->phase, brindlex::Phase::recording)
      << "the second start replaced the first";

  // A dismissal date already past takes the activity off the Lock Screen at once; its token then gets 410.
  const auto ended = push(R"x({"aps":{"event":"end","timestamp":300,"dismissal-date":0}})x");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->result_int(), 200);
  EXPECT_EQ(ledger->record()->life, ActivityLife::dismissed);
  const auto afterEnd = push(update(400));
  ASSERT_TRUE(afterEnd);
  EXPECT_EQ(afterEnd->result_int(), 410);
  EXPECT_EQ(afterEnd->body(), R"({"reason":"Unregistered","timestamp":1767081600000})");

  // Every push went to the ledger for the main actor to show; it was woken once, since nothing took them.
  const ActivityLedger::Steps steps = ledger->takeSteps();
  // One start, eight cases and one end make ten pushes answered with 200, the ignored and dropped
  // ones included.
  EXPECT_GE(steps.steps.size(), 10U);
  EXPECT_EQ(wakes.load(), 1);
}

}  // namespace
