#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "host/simulator/event_hub.hpp"
#include "host/simulator/simulator_server.hpp"

namespace {

using namespace brindlex::host;
using namespace std::chrono_literals;

// A server on a free port, serving on its own thread, with every action it hands on kept.
class SimulatorServerTest : public testing::Test {
 protected:
  void SetUp() override {
    SimulatorServer::Options options;
    options.hub = &hub;
    options.actions = [this](SimulatorAction action) {
      const std::lock_guard lock(mutex);
      actions.push_back(std::move(action));
    };
    auto bound = SimulatorServer::bind(std::move(options));
    ASSERT_TRUE(bound.has_value()) << bound.error();
    server = std::move(*bound);
    serving = std::thread([this] { server->serve(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(10s);
    client->set_connection_timeout(5s);
  }

  void TearDown() override {
    hub.close();
    if (server) {
      // The server may not be listening yet if the test was quick.
      while (serving.joinable()) {
        server->stop();
        if (done()) break;
        std::this_thread::sleep_for(5ms);
      }
    }
    if (serving.joinable()) serving.join();
  }

  bool done() {
    // listen has returned once a fresh connection is refused.
    httplib::Client probe("127.0.0.1", server->port());
    probe.set_connection_timeout(0, 100000);
    return !probe.Get("/");
  }

  std::size_t actionCount() {
    const std::lock_guard lock(mutex);
    return actions.size();
  }

  httplib::Headers own(httplib::Headers extra = {}) {
    extra.emplace("Origin", server->origin());
    return extra;
  }

  EventHub hub;
  std::unique_ptr<SimulatorServer> server;
  std::thread serving;
  std::unique_ptr<httplib::Client> client;
  std::mutex mutex;
  std::vector<SimulatorAction> actions;
};

TEST_F(SimulatorServerTest, ServesThePageWithItsPolicyOnTheLoopbackAddress) {
  EXPECT_EQ(server->origin(), "http://127.0.0.1:" + std::to_string(server->port()));
  const auto page = client->Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(page->get_header_value("Content-Security-Policy").rfind("default-src 'none'; script-src 'self';", 0), 0u);
  EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
  EXPECT_NE(page->body.find(R"(<script src="/app.js" defer></script>)"), std::string::npos);
  const auto script = client->Get("/app.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
  const auto missing = client->Get("/../etc/passwd");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

TEST_F(SimulatorServerTest, RefusesAForeignHostOrOriginBeforeAnythingElse) {
  struct Case {
    std::string method;
    std::string path;
    httplib::Headers headers;
  };
  const std::string port = std::to_string(server->port());
  const std::vector<Case> cases{
      {"GET", "/", {{"Host", "evil.example"}}},
      {"GET", "/events", {{"Host", "localhost:" + port}}},
      {"POST", "/action", {{"Origin", "http://evil.example"}}},
      {"POST", "/action", {{"Origin", "null"}}},
      {"POST", "/action", {{"Host", "evil.example:" + port}, {"Origin", "http://evil.example:" + port}}},
      {"GET", "/", {{"Origin", "http://127.0.0.1:" + port}, {"Origin", "http://evil.example"}}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.method + " " + testCase.path);
    const auto response = testCase.method == "GET"
                              ? client->Get(testCase.path.c_str(), testCase.headers)
                              : client->Post(testCase.path.c_str(), testCase.headers, "action=startCall",
                                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 403);
    EXPECT_EQ(response->body.rfind("refused: ", 0), 0u) << response->body;
    EXPECT_EQ(response->body.find("evil"), std::string::npos);  // nothing sent is repeated
  }
  EXPECT_EQ(actionCount(), 0u);
}

TEST_F(SimulatorServerTest, HandsOnOnlyWellFormedActionsFromTheBody) {
  const auto accepted = client->Post("/action", own(), "action=tap&surface=lockScreen&intent=StopRecordingIntent",
                                     "application/x-www-form-urlencoded");
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->status, 202);
  // Without an Origin (not a browser) the Host check alone applies.
  const auto plainClient = client->Post("/action", "action=startCall", "application/x-www-form-urlencoded");
  ASSERT_TRUE(plainClient);
  EXPECT_EQ(plainClient->status, 202);

  struct Case {
    std::string path;
    std::string body;
    std::string type;
    int status;
    std::string message;
  };
  const std::vector<Case> refused{
      {"/action", "action=shutdown", "application/x-www-form-urlencoded", 400,
       "action: not one of tap, startCall, endCall, settings\n"},
      {"/action?action=startCall", "", "application/x-www-form-urlencoded", 400, "an action takes no query string\n"},
      {"/action", "action=startCall", "text/plain", 415, "an action is sent as application/x-www-form-urlencoded\n"},
      {"/action", "action=settings&locale=%zz", "application/x-www-form-urlencoded", 400,
       "form field 2 has a '%' not followed by two hex digits\n"},
      {"/action", "action=startCall&pad=" + std::string(5000, 'x'), "application/x-www-form-urlencoded", 413, ""},
  };
  for (const Case& testCase : refused) {
    SCOPED_TRACE(testCase.path + " " + testCase.body.substr(0, 40));
    const auto response = client->Post(testCase.path.c_str(), own(), testCase.body, testCase.type.c_str());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, testCase.status);
    if (!testCase.message.empty()) {
      EXPECT_EQ(response->body, testCase.message);
    }
  }
  const auto get = client->Get("/action");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 405);

  const std::lock_guard lock(mutex);
  ASSERT_EQ(actions.size(), 2u);
  const auto* tap = std::get_if<TapIntent>(&actions[0]);
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->intent, "StopRecordingIntent");
  EXPECT_EQ(tap->surface, TapSurface::lockScreen);
  EXPECT_TRUE(std::holds_alternative<StartCall>(actions[1]));
}

TEST_F(SimulatorServerTest, TheEventStreamStartsFromTheLatestFrameAndEndsWhenTheHubCloses) {
  hub.publish("frame", R"({"n":1})", true);
  hub.publish("log", R"({"text":"a"})");
  hub.publish("frame", R"({"n":2})", true);

  std::string received;
  std::thread later([&] {
    std::this_thread::sleep_for(50ms);
    hub.publish("log", R"({"text":"b"})");
    std::this_thread::sleep_for(50ms);
    hub.close();
  });
  httplib::Client streaming("127.0.0.1", server->port());
  streaming.set_read_timeout(10s);
  const auto response = streaming.Get("/events", [&](const char* data, std::size_t size) {
    received.append(data, size);
    return true;
  });
  later.join();
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->get_header_value("Content-Type"), "text/event-stream");
  EXPECT_EQ(received,
            "retry: 1000\n\n"
            "event: log\nid: 2\ndata: {\"text\":\"a\"}\n\n"
            "event: frame\nid: 3\ndata: {\"n\":2}\n\n"
            "event: log\nid: 4\ndata: {\"text\":\"b\"}\n\n");
}

TEST_F(SimulatorServerTest, AReconnectingPageGetsOnlyWhatItMissed) {
  hub.publish("log", "one");
  hub.publish("log", "two");
  hub.publish("log", "three");
  std::string received;
  httplib::Client streaming("127.0.0.1", server->port());
  streaming.set_read_timeout(10s);
  const auto response = streaming.Get("/events", {{"Last-Event-ID", "2"}}, [&](const char* data, std::size_t size) {
    received.append(data, size);
    return received.find("three") == std::string::npos;  // then hang up
  });
  EXPECT_EQ(received, "retry: 1000\n\nevent: log\nid: 3\ndata: three\n\n");
}

TEST(SimulatorServerBind, ATakenPortIsAClearError) {
  EventHub hub;
  SimulatorServer::Options first;
  first.hub = &hub;
  first.actions = [](SimulatorAction) {};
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
