#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "host/simulator/event_hub.hpp"
#include "host/simulator/simulator_server.hpp"
#include "http_test_client.hpp"

namespace {

using namespace brindlex::host;
using namespace std::chrono_literals;
using brindlex::host::testing::Headers;
using brindlex::host::testing::request;
using brindlex::host::testing::Response;
using brindlex::host::testing::TestClient;

constexpr std::string_view formType = "application/x-www-form-urlencoded";
constexpr std::string_view token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// A server on a free port, serving on its own thread, with every action it hands on kept.
class SimulatorServerTest : public ::testing::Test {
 protected:
  void SetUp() override {}

  void start(SimulatorServer::Options options = {}) {
    options.hub = &hub;
    options.token = std::string(token);
    options.actions = [this](SimulatorAction action) {
      const std::lock_guard lock(mutex);
      if (actions.size() >= accepting) return ActionQueue::Admission::full;
      actions.push_back(std::move(action));
      return ActionQueue::Admission::queued;
    };
    auto bound = SimulatorServer::bind(std::move(options));
    ASSERT_TRUE(bound.has_value()) << bound.error();
    server = std::move(*bound);
    serving = std::thread([this] { server->serve(); });
  }

  void TearDown() override {
    hub.close();
    if (server) server->stop();
    if (serving.joinable()) serving.join();
  }

  int port() const { return server->port(); }

  std::optional<Response> ask(const std::string& bytes) {
    TestClient client(port());
    if (!client.connected() || !client.send(bytes)) return std::nullopt;
    return client.response();
  }

  std::optional<Response> get(std::string_view target, const Headers& headers = {}) {
    return ask(request("GET", target, port(), headers));
  }

  Headers own(Headers extra = {}) {
    extra.emplace_back("Origin", server->origin());
    return extra;
  }

  std::optional<Response> post(std::string_view body, Headers headers, std::string_view type = formType,
                               std::string_view target = "/action") {
    headers.emplace_back("Content-Type", std::string(type));
    return ask(request("POST", target, port(), headers, body));
  }

  std::size_t actionCount() {
    const std::lock_guard lock(mutex);
    return actions.size();
  }

  EventHub hub;
  std::unique_ptr<SimulatorServer> server;
  std::thread serving;
  std::mutex mutex;
  std::vector<SimulatorAction> actions;
  std::size_t accepting = 1000;
};

std::string field(const Response& response, std::string_view name) {
  const auto found = response.find(name);
  return found == response.end() ? std::string() : std::string(found->value());
}

TEST_F(SimulatorServerTest, ServesThePageWithItsPolicyOnTheLoopbackAddress) {
  start();
  EXPECT_EQ(server->origin(), "http://127.0.0.1:" + std::to_string(port()));
  const auto page = get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result_int(), 200);
  EXPECT_EQ(field(*page, "Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(field(*page, "Content-Security-Policy").rfind("default-src 'none'; script-src 'self';", 0), 0u);
  EXPECT_EQ(field(*page, "X-Content-Type-Options"), "nosniff");
  EXPECT_NE(page->body().find(R"(<script src="/app.js" defer></script>)"), std::string::npos);
  const auto script = get("/app.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(field(*script, "Content-Type"), "text/javascript; charset=utf-8");
  const auto missing = get("/../etc/passwd");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->result_int(), 404);
  const auto wrongMethod = get("/action");
  ASSERT_TRUE(wrongMethod);
  EXPECT_EQ(wrongMethod->result_int(), 405);
  EXPECT_EQ(field(*wrongMethod, "Allow"), "POST");
}

TEST_F(SimulatorServerTest, OneConnectionCarriesRequestsOneAfterAnother) {
  start();
  TestClient client(port());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(client.send(request("GET", "/app.css", port())));
    const auto response = client.response();
    ASSERT_TRUE(response) << i;
    EXPECT_EQ(response->result_int(), 200);
  }
}

TEST_F(SimulatorServerTest, RefusesAForeignHostOrOriginBeforeAnythingElse) {
  start();
  struct Case {
    std::string method;
    std::string path;
    std::string host;
    Headers headers;
  };
  const std::string port = std::to_string(this->port());
  const std::vector<Case> cases{
      {"GET", "/", "evil.example", {}},
      {"GET", "/events", "localhost:" + port, {}},
      {"POST", "/action", "127.0.0.1:" + port, {{"Origin", "http://evil.example"}}},
      {"POST", "/action", "127.0.0.1:" + port, {{"Origin", "null"}}},
      {"POST", "/action", "evil.example:" + port, {{"Origin", "http://evil.example:" + port}}},
      {"GET", "/", "127.0.0.1:" + port, {{"Origin", "http://127.0.0.1:" + port}, {"Origin", "http://evil.example"}}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.method + " " + testCase.path + " " + testCase.host);
    std::string bytes = testCase.method + " " + testCase.path + " HTTP/1.1\r\nHost: " + testCase.host + "\r\n";
    for (const auto& [name, value] : testCase.headers) bytes += name + ": " + value + "\r\n";
    bytes += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 16\r\n\r\naction=startCall";
    const auto response = ask(bytes);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result_int(), 403);
    EXPECT_EQ(response->body().rfind("refused: ", 0), 0u) << response->body();
    EXPECT_EQ(response->body().find("evil"), std::string::npos);  // nothing sent is repeated
  }
  EXPECT_EQ(actionCount(), 0u);
}

TEST_F(SimulatorServerTest, HandsOnOnlyWellFormedActionsFromTheBody) {
  start();
  const auto accepted = post("action=tap&surface=lockScreen&intent=StopRecordingIntent", own());
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->result_int(), 202);
  // What a browser's fetch sends for a form.
  const auto browser = post("action=startCall", own({{"Sec-Fetch-Site", "same-origin"}}),
                            "application/x-www-form-urlencoded;charset=UTF-8");
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->result_int(), 202);

  struct Case {
    std::string target;
    std::string body;
    std::string type;
    int status;
    std::string message;
  };
  const std::vector<Case> refused{
      {"/action", "action=shutdown", "application/x-www-form-urlencoded", 400,
       "action: not one of tap, startCall, endCall, settings\n"},
      {"/action?action=startCall", "x=1", "application/x-www-form-urlencoded", 400,
       "an action takes no query string\n"},
      {"/action", "action=startCall", "text/plain", 415,
       "the request's Content-Type must be application/x-www-form-urlencoded\n"},
      {"/action", "action=startCall", "application/x-www-form-urlencodedXYZ", 415, ""},
      {"/action", "action=startCall", "application/x-www-form-urlencoded; charset=latin1", 415, ""},
      {"/action", "action=startCall", "application/x-www-form-urlencoded; boundary=x", 415, ""},
      {"/action", "action=settings&locale=%zz", "application/x-www-form-urlencoded", 400,
       "form field 2 has a '%' not followed by two hex digits\n"},
      {"/action", "action=startCall&pad=" + std::string(5000, 'x'), "application/x-www-form-urlencoded", 413,
       "the request's body is over 4096 bytes\n"},
  };
  for (const Case& testCase : refused) {
    SCOPED_TRACE(testCase.target + " " + testCase.type + " " + testCase.body.substr(0, 40));
    const auto response = post(testCase.body, own(), testCase.type, testCase.target);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result_int(), testCase.status);
    if (!testCase.message.empty()) {
      EXPECT_EQ(response->body(), testCase.message);
    }
  }

  const std::lock_guard lock(mutex);
  ASSERT_EQ(actions.size(), 2u);
  const auto* tap = std::get_if<TapIntent>(&actions[0]);
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->intent, "StopRecordingIntent");
  EXPECT_EQ(tap->surface, TapSurface::lockScreen);
  EXPECT_TRUE(std::holds_alternative<StartCall>(actions[1]));
}

TEST_F(SimulatorServerTest, TheEventStreamStartsFromTheLatestFrameAndEndsWhenTheHubCloses) {
  start();
  hub.publish("frame", R"({"n":1})", true);
  hub.publish("log", R"({"text":"a"})");
  hub.publish("frame", R"({"n":2})", true);

  TestClient streaming(port());
  ASSERT_TRUE(streaming.send(request("GET", "/events", port())));
  EXPECT_NE(streaming.streamUntil(R"({"n":2})").find(R"({"n":2})"), std::string::npos);
  EXPECT_EQ(streaming.stream().result_int(), 200);
  EXPECT_EQ(field(streaming.stream(), "Content-Type"), "text/event-stream");
  hub.publish("log", R"({"text":"b"})");
  EXPECT_NE(streaming.streamUntil(R"({"text":"b"})").find("b"), std::string::npos);
  hub.close();
  EXPECT_EQ(streaming.streamUntil("never sent"),
            "retry: 1000\n\n"
            "event: log\nid: 2\ndata: {\"text\":\"a\"}\n\n"
            "event: frame\nid: 3\ndata: {\"n\":2}\n\n"
            "event: log\nid: 4\ndata: {\"text\":\"b\"}\n\n");
  EXPECT_TRUE(streaming.closedByServer());
}

TEST_F(SimulatorServerTest, AReconnectingPageGetsOnlyWhatItMissed) {
  start();
  hub.publish("log", "one");
  hub.publish("log", "two");
  hub.publish("log", "three");
  TestClient streaming(port());
  ASSERT_TRUE(streaming.send(request("GET", "/events", port(), {{"Last-Event-ID", "2"}})));
  EXPECT_EQ(streaming.streamUntil("three"), "retry: 1000\n\nevent: log\nid: 3\ndata: three\n\n");
}

TEST(SimulatorServerBind, ATakenPortIsAClearError) {
  EventHub hub;
  SimulatorServer::Options first;
  first.hub = &hub;
  auto taken = SimulatorServer::bind(first);
  ASSERT_TRUE(taken.has_value());
  SimulatorServer::Options second = first;
  second.port = (*taken)->port();
  const auto refused = SimulatorServer::bind(second);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "cannot listen on 127.0.0.1:" + std::to_string(second.port) + " (is it in use?)");
  second.port = 70000;
  EXPECT_EQ(SimulatorServer::bind(second).error(), "the port must be from 0 to 65535");
}

}  // namespace
