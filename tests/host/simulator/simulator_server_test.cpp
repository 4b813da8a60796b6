/*
 * Runs the simulator's HTTP server for real on a loopback port and talks to it over plain sockets,
 * so that status codes, header fields, bodies and closes are checked as a client meets them. The
 * fixture owns the event hub and a list of admitted actions; a test calls start, sends requests
 * through ask, get, post or a TestClient of its own, and then looks at the replies and the list.
 * Events go the other way: a test publishes to the hub and reads them from a connection that asked
 * for /events. The list is shared with the serving thread, so a mutex guards it. The last test
 * needs no fixture and only checks how binding fails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/binding/hosted_brindlex.hpp"
#include "host/simulator/event_hub.hpp"
#include "host/simulator/simulator_server.hpp"
#include "http_test_client.hpp"
#include "serving_server.hpp"

namespace {

using namespace brindlex::host;
using namespace std::chrono_literals;
using brindlex::host::testing::Headers;
using brindlex::host::testing::request;
using brindlex::host::testing::Response;
using brindlex::host::testing::ServingServer;
using brindlex::host::testing::TestClient;

constexpr std::string_view formType = "application/x-www-form-urlencoded";
constexpr std::string_view token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// A server on a free port, serving on its own thread, with every action it hands on kept.
class SimulatorServerTest : public ::testing::Test {
 protected:
  // Comes before any helper that needs the port or the origin, since both are read through the
  // server pointer set here. A test passes options to change caps and timeouts; the hub, token,
  // choices and action callback are overwritten whatever it passes.
  void start(SimulatorServer::Options options = {}) {
    options.hub = &hub;
    options.token = std::string(token);
    options.choices = SimulatorChoices::of(hostedBrindlex());
    // Called on the serving thread, hence the lock. What it returns decides the reply: queued
    // leads to 202 and full to 503, and a full answer keeps nothing.
    options.actions = [this](SimulatorAction action) {
      const std::lock_guard lock(mutex);
      if (actions.size() >= accepting) return ActionQueue::Admission::full;
      actions.push_back(std::move(action));
      return ActionQueue::Admission::queued;
    };
    // Built in place only now, because the server needs the finished options. They are moved from
    // here on, so nothing below may read them.
    serving.emplace(std::move(options));
    ASSERT_TRUE(*serving) << serving->error();
    server = serving->get();
  }

  // The order matters: closing the hub ends the open event streams, then the reset stops the
  // server. The reset can't be left to the destructor, since the mutex and the actions are
  // declared after the server and would be destroyed before it, while its callback still uses
  // them.
  void TearDown() override {
    hub.close();
    serving.reset();
  }

  int port() const { return server->port(); }

  // Opens a new connection for each call and drops it on return, so requests sent this way share
  // no connection state. Empty when connecting or sending fails, which is why callers assert on
  // the result before they read it.
  std::optional<Response> ask(const std::string& bytes) {
    TestClient client(port());
    if (!client.connected() || !client.send(bytes)) return std::nullopt;
    return client.response();
  }

  std::optional<Response> get(std::string_view target, const Headers& headers = {}) {
    return ask(request("GET", target, port(), headers));
  }

  // Adds the Origin the server's own page would send, which a change needs when it carries no
  // token. Takes the headers by value, so the caller's list stays as it was.
  Headers own(Headers extra = {}) {
    extra.emplace_back("Origin", server->origin());
    return extra;
  }

  // Adds the Content-Type but no Origin and no token: the caller picks own() or a bearer header,
  // so that a test can also leave both out.
  std::optional<Response> post(std::string_view body, Headers headers, std::string_view type = formType,
                               std::string_view target = "/action") {
    headers.emplace_back("Content-Type", std::string(type));
    return ask(request("POST", target, port(), headers, body));
  }

  // Takes the lock because the serving thread may be adding an action at the same moment.
  std::size_t actionCount() {
    const std::lock_guard lock(mutex);
    return actions.size();
  }

  EventHub hub;
  std::optional<ServingServer> serving;
  SimulatorServer* server = nullptr;
  std::mutex mutex;
  std::vector<SimulatorAction> actions;
  // How many actions are admitted before the callback reports a full queue. The callback reads it
  // on the serving thread, so a test that changes it does so before start. The default is far
  // above what a test here sends.
  std::size_t accepting = 1000;
};

// A missing field comes back as an empty string, so a comparison with "" can't tell absent from
// empty.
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
  // Finding the text at position 0 with rfind is a prefix test: the policy must begin this way,
  // and what follows may change without breaking the test.
  EXPECT_EQ(field(*page, "Content-Security-Policy").rfind("default-src 'none'; script-src 'self';", 0), 0u);
  EXPECT_EQ(field(*page, "X-Content-Type-Options"), "nosniff");
  EXPECT_NE(page->body().find(R"(<script src="/app.js" defer></script>)"), std::string::npos);
  const auto script = get("/app.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(field(*script, "Content-Type"), "text/javascript; charset=utf-8");
  // Sent exactly as written, where a browser would tidy the path first, so the server itself has
  // to answer for the dots.
  const auto missing = get("/../etc/passwd");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->result_int(), 404);
  // The path exists but not for GET, so the answer is 405 with the method that would work, not
  // 404.
  const auto wrongMethod = get("/action");
  ASSERT_TRUE(wrongMethod);
  EXPECT_EQ(wrongMethod->result_int(), 405);
  EXPECT_EQ(field(*wrongMethod, "Allow"), "POST");
}

TEST_F(SimulatorServerTest, OneConnectionCarriesRequestsOneAfterAnother) {
  start();
  // One client for all three rounds: if the server closed after a reply, the second round would
  // fail.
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
  // Hides the fixture's method of the same name, hence the this-> in its own initializer.
  const std::string port = std::to_string(this->port());
  // Each case breaks one rule. The name localhost is refused although it leads to the same
  // machine, as only the numeric address counts. In the fifth case Host and Origin agree with each
  // other but not with the server, so comparing the two would not be enough. In the last the first
  // Origin is right and the second foreign, so looking at the first alone would let it through.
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
    // Put together by hand so that Host can be anything, which the request helper, given only a
    // port, doesn't offer.
    std::string bytes = testCase.method + " " + testCase.path + " HTTP/1.1\r\nHost: " + testCase.host + "\r\n";
    for (const auto& [name, value] : testCase.headers) bytes.append(name).append(": ").append(value).append("\r\n");
    // The body is a valid action of 16 bytes, 7 for "action=" and 9 for "startCall". Were a guard
    // to let a POST through, the action would show up in the count checked after the loop.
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

  // An empty message means that only the status is checked.
  struct Case {
    std::string target;
    std::string body;
    std::string type;
    int status;
    std::string message;
  };
  // An action in the query string doesn't count, even a valid one. The media type must match
  // whole, not as a prefix, and of the parameters tried only charset=UTF-8, accepted above, gets
  // through. Form fields are counted from 1, so in "action=settings&locale=%zz" the bad escape is
  // in field 2. The padded body has 21 + 5000 = 5021 bytes, over the limit of 4096.
  const std::vector<Case> refused{
      {"/action", "action=shutdown", "application/x-www-form-urlencoded", 400,
       "action: not one of tap, startCall, endCall, settings, skipClock, rotateToken, goOffline, goOnline, otherApp, "
       "phone\n"},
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

  // The server is still running, so the list is read under the lock.
  const std::lock_guard lock(mutex);
  // Only the two posts accepted at the top are here; the eight refused ones left nothing behind.
  ASSERT_EQ(actions.size(), 2u);
  // Gives null when the action is of another type, so the assertion has to come before the fields
  // are read.
  const auto* tap = std::get_if<TapIntent>(&actions[0]);
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->intent, "StopRecordingIntent");
  EXPECT_EQ(tap->surface.kind, SurfaceKind::lockScreen);
  EXPECT_TRUE(std::holds_alternative<StartCall>(actions[1]));
}

TEST_F(SimulatorServerTest, TheEventStreamStartsFromTheLatestFrameAndEndsWhenTheHubCloses) {
  start();
  // All three go out before a client connects, and they take the ids 1, 2 and 3. The last argument
  // marks an event of which only the newest matters: frame 1 is never sent to the client below,
  // while the log entry between the frames is.
  hub.publish("frame", R"({"n":1})", true);
  hub.publish("log", R"({"text":"a"})");
  hub.publish("frame", R"({"n":2})", true);

  TestClient streaming(port());
  ASSERT_TRUE(streaming.send(request("GET", "/events", port())));
  EXPECT_NE(streaming.streamUntil(R"({"n":2})").find(R"({"n":2})"), std::string::npos);
  EXPECT_EQ(streaming.stream().result_int(), 200);
  EXPECT_EQ(field(streaming.stream(), "Content-Type"), "text/event-stream");
  // Published with the stream already open, so this checks live delivery rather than the history.
  hub.publish("log", R"({"text":"b"})");
  EXPECT_NE(streaming.streamUntil(R"({"text":"b"})").find('b'), std::string::npos);
  hub.close();
  // The awaited text never comes, so the read goes on until the server ends the stream, and the
  // result is everything received since it opened. The ids begin at 2 because the first frame was
  // replaced before the client joined.
  EXPECT_EQ(streaming.streamUntil("never sent"),
            "retry: 1000\n\n"
            "event: log\nid: 2\ndata: {\"text\":\"a\"}\n\n"
            "event: frame\nid: 3\ndata: {\"n\":2}\n\n"
            "event: log\nid: 4\ndata: {\"text\":\"b\"}\n\n");
  EXPECT_TRUE(streaming.closedByServer());
}

// A page joining anew gets the current picture and a short recent history, not all the log kept.
TEST_F(SimulatorServerTest, ANewPageGetsTheFrameAndOnlyTheRecentLog) {
  start();
  hub.publish("frame", R"({"n":1})", true);
  for (int i = 1; i <= 300; ++i) hub.publish("log", "line " + std::to_string(i) + ".");
  TestClient streaming(port());
  ASSERT_TRUE(streaming.send(request("GET", "/events", port())));
  const std::string body = streaming.streamUntil("line 300.");
  EXPECT_NE(body.find(R"({"n":1})"), std::string::npos) << "the frame, though older than the history sent";
  EXPECT_NE(body.find("line 251."), std::string::npos);
  EXPECT_EQ(body.find("line 250."), std::string::npos);
  std::size_t lines = 0;
  // Each search starts one past the last match, so every entry is counted once.
  for (std::size_t at = body.find("event: log"); at != std::string::npos; at = body.find("event: log", at + 1)) ++lines;
  EXPECT_EQ(lines, freshStreamHistory);
  // What comes after goes on from the newest.
  hub.publish("log", "after.");
  // 1 frame and 300 log entries came before, so this event has id 302: the entries left out still
  // used up their ids.
  EXPECT_NE(streaming.streamUntil("after.").find("id: 302"), std::string::npos);
}

TEST_F(SimulatorServerTest, AQuietStreamSaysItIsStillThere) {
  SimulatorServer::Options options;
  // Short, so that the test needn't wait long for a stream on which nothing is published.
  options.streamKeepAlive = std::chrono::milliseconds(100);
  start(std::move(options));
  TestClient streaming(port());
  ASSERT_TRUE(streaming.send(request("GET", "/events", port())));
  // Waits for two notes in a row, which shows that the timer is set again after the first. A line
  // that begins with a colon is a comment in an event stream, so a page's script never sees it.
  EXPECT_EQ(streaming.streamUntil(": still here\n\n: still here\n\n"),
            "retry: 1000\n\n: still here\n\n: still here\n\n");
}

TEST_F(SimulatorServerTest, AReconnectingPageGetsOnlyWhatItMissed) {
  start();
  hub.publish("log", "one");
  hub.publish("log", "two");
  hub.publish("log", "three");
  TestClient streaming(port());
  // A browser sends this header by itself when it reconnects, with the last id it received. Events
  // 1 and 2 are therefore skipped and only id 3 follows.
  ASSERT_TRUE(streaming.send(request("GET", "/events", port(), {{"Last-Event-ID", "2"}})));
  EXPECT_EQ(streaming.streamUntil("three"), "retry: 1000\n\nevent: log\nid: 3\ndata: three\n\n");
}

// Many open streams and idle sockets hold no thread each: the page and an action still answer.
TEST_F(SimulatorServerTest, OpenStreamsAndIdleSocketsDontStarveThePage) {
  start();
  std::vector<std::unique_ptr<TestClient>> streams;
  for (int i = 0; i < 200; ++i) {
    streams.push_back(std::make_unique<TestClient>(port()));
    ASSERT_TRUE(streams.back()->send(request("GET", "/events", port())));
  }
  // Waits for the first bytes of every stream, so that all 200 are known to be open on the server
  // before the idle sockets are added.
  for (auto& stream : streams) ASSERT_NE(stream->streamUntil("retry:").find("retry:"), std::string::npos);
  std::vector<std::unique_ptr<TestClient>> idle;
  idle.reserve(100);
  for (int i = 0; i < 100; ++i) idle.push_back(std::make_unique<TestClient>(port()));
  // Half a request, as a slow client sends it.
  ASSERT_TRUE(idle.front()->send("GET / HTTP/1.1\r\nHost: 127.0."));

  const auto page = get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result_int(), 200);
  const auto action = post("action=startCall", own());
  ASSERT_TRUE(action);
  EXPECT_EQ(action->result_int(), 202);
  // And every stream still gets what is published.
  hub.publish("log", "to all");
  for (auto& stream : streams) EXPECT_NE(stream->streamUntil("to all").find("to all"), std::string::npos);
}

TEST_F(SimulatorServerTest, StreamsPastTheCapAreRefusedAtOnceAndTheirPlaceFreesWhenOneCloses) {
  SimulatorServer::Options options;
  options.maxStreams = 2;
  start(std::move(options));
  auto first = std::make_unique<TestClient>(port());
  TestClient second(port());
  // Both streams must be seen open before the next request; otherwise the third could arrive while
  // a place was still free.
  for (TestClient* client : {first.get(), &second}) {
    ASSERT_TRUE(client->send(request("GET", "/events", port())));
    ASSERT_NE(client->streamUntil("retry:").find("retry:"), std::string::npos);
  }
  // A refused stream gets an ordinary, complete reply rather than an endless one, so the plain
  // helper can read it.
  const auto refused = get("/events");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result_int(), 503);
  EXPECT_EQ(field(*refused, "Retry-After"), "5");
  EXPECT_EQ(refused->body(), "the simulator has too many event streams open; try again\n");
  // A page that goes away gives its place back as soon as the server sees it gone.
  first.reset();
  bool reopened = false;
  // The server notices the closed socket in its own time, so a few refusals are fine at first. A
  // refusal's body has no "retry:" in it, so finding that text means a stream was opened.
  for (int attempt = 0; attempt < 200 && !reopened; ++attempt) {
    TestClient again(port());
    ASSERT_TRUE(again.send(request("GET", "/events", port())));
    reopened = again.streamUntil("retry:").find("retry:") != std::string::npos;
  }
  EXPECT_TRUE(reopened);
}

// Idle sockets can't keep the page out: at the cap, the one that waited longest for a request
// makes room. Only when every connection is in the middle of a request is a newcomer refused.
TEST_F(SimulatorServerTest, AtTheConnectionCapTheLongestIdleMakesRoomAndOnlyBusyOnesRefuse) {
  SimulatorServer::Options options;
  options.maxConnections = 3;
  start(std::move(options));
  std::vector<std::unique_ptr<TestClient>> idle;
  idle.reserve(3);
  // The order of opening is what counts: the first in the list has waited longest and is the one
  // expected to give way.
  for (int i = 0; i < 3; ++i) idle.push_back(std::make_unique<TestClient>(port()));
  // Answered at once, with the idle ones still open; the oldest of them gave way.
  const auto page = get("/app.css");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result_int(), 200);
  EXPECT_TRUE(idle.front()->closedByServer());
  // Closes the two idle ones that are left, so that the busy clients below compete only with each
  // other.
  idle.clear();

  // Each of these has sent a request's head and is reading its body: busy, not idle.
  std::vector<std::unique_ptr<TestClient>> busy;
  // Asking for 100-continue makes the state visible: the interim reply shows that the head was
  // read and that the server now waits for the 16 bytes of body.
  const std::string head = "POST /action HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port()) +
                           "\r\nOrigin: " + server->origin() +
                           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 16\r\n"
                           "Expect: 100-continue\r\n\r\n";
  while (busy.size() < 3) {
    auto client = std::make_unique<TestClient>(port());
    ASSERT_TRUE(client->send(head));
    const auto goOn = client->response();
    ASSERT_TRUE(goOn);
    // A client that found the server full (the idle ones' closes still under way) tries again.
    if (goOn->result_int() == 503) continue;
    ASSERT_EQ(goOn->result_int(), 100);
    busy.push_back(std::move(client));
  }
  // Sends nothing at all, and still gets a reply: the refusal comes on connecting, without a
  // request.
  TestClient past(port());
  const auto full = past.response();
  ASSERT_TRUE(full);
  EXPECT_EQ(full->result_int(), 503);
  EXPECT_EQ(field(*full, "Retry-After"), "1");
  EXPECT_TRUE(past.closedByServer());
  // The busy ones were left alone.
  ASSERT_TRUE(busy.front()->send("action=startCall"));
  const auto accepted = busy.front()->response();
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->result_int(), 202);
}

TEST_F(SimulatorServerTest, IdleAndSlowConnectionsTimeOut) {
  SimulatorServer::Options options;
  // One limit for three kinds of waiting: a socket that never sends, one that stops in the middle
  // of its head, and one that was answered and sends no second request.
  options.limits.requestTimeout = std::chrono::milliseconds(100);
  start(std::move(options));
  TestClient idle(port());
  TestClient slow(port());
  ASSERT_TRUE(slow.send("GET / HTTP/1.1\r\nHost: 127.0.0.1"));
  TestClient kept(port());
  ASSERT_TRUE(kept.send(request("GET", "/app.css", port())));
  ASSERT_TRUE(kept.response());
  EXPECT_TRUE(idle.closedByServer());
  EXPECT_TRUE(slow.closedByServer());
  EXPECT_TRUE(kept.closedByServer());
}

// Each refusal comes as soon as the request has shown it is at fault, with the rest unsent:
// nothing past the limit is waited for, let alone kept.
TEST_F(SimulatorServerTest, RequestsAreBoundedBeforeTheyAreBuffered) {
  start();
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port()) + "\r\n";
  const std::string form = "Content-Type: application/x-www-form-urlencoded\r\nOrigin: " + server->origin() + "\r\n";
  // With Host these make 66 fields, over the limit of 64.
  std::string manyFields;
  for (int i = 0; i < 65; ++i) manyFields += "X-Field-" + std::to_string(i) + ": 1\r\n";
  struct Case {
    std::string name;
    std::string sent;  // never a whole request: the answer must not wait for the rest
    int status;
    std::string message;
  };
  // The heads that are sent whole have the right Host, Origin and type, so that it is the size or
  // the framing that gets refused and not the guard. Chunk sizes are hexadecimal: 1000 is 4096
  // bytes, which just fills the limit, and the next chunk of 10, or 16 bytes, goes over it. The
  // case with a declared length sends no body at all, so its 413 can come only from the number.
  const std::vector<Case> cases{
      {"too many fields", "GET / HTTP/1.1\r\n" + host + manyFields, 431,
       "the request has more than 64 header fields\n"},
      {"too many header bytes", "GET / HTTP/1.1\r\n" + host + "X-Big: " + std::string(9000, 'x'), 431,
       "the request's header is over 8192 bytes\n"},
      {"a declared length past the limit",
       "POST /action HTTP/1.1\r\n" + host + form + "Content-Length: 200000000\r\n\r\n", 413,
       "the request's body is over 4096 bytes\n"},
      {"chunks past the limit",
       "POST /action HTTP/1.1\r\n" + host + form + "Transfer-Encoding: chunked\r\n\r\n1000\r\n" +
           std::string(4096, 'a') + "\r\n10\r\n" + std::string(16, 'a'),
       413, "the request's body is over 4096 bytes\n"},
      {"an endless chunk size line",
       "POST /action HTTP/1.1\r\n" + host + form + "Transfer-Encoding: chunked\r\n\r\n5;" + std::string(20000, 'x'),
       400, "the request's chunked body has a chunk size line or trailer that is too long\n"},
      {"chunks framed with bare line feeds",
       "POST /action HTTP/1.1\r\n" + host + form + "Transfer-Encoding: chunked\r\n\r\n5\nhello\n0\n\n", 400,
       "the request's chunked body has a line that ends in a bare line feed\n"},
      {"two lengths", "POST /action HTTP/1.1\r\n" + host + form + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", 400,
       "the request gives Content-Length values that differ\n"},
      {"a length then chunks",
       "POST /action HTTP/1.1\r\n" + host + form + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", 400,
       "the request gives both Content-Length and Transfer-Encoding\n"},
      {"chunks then a length",
       "POST /action HTTP/1.1\r\n" + host + form + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n", 400,
       "the request gives both Content-Length and Transfer-Encoding\n"},
      {"another coding", "POST /action HTTP/1.1\r\n" + host + form + "Transfer-Encoding: gzip, chunked\r\n\r\n", 501,
       "a request's only Transfer-Encoding served is chunked\n"},
      {"chunked twice",
       "POST /action HTTP/1.1\r\n" + host + form + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n",
       400, "the request gives Transfer-Encoding more than once\n"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    TestClient client(port());
    ASSERT_TRUE(client.send(testCase.sent));
    const auto response = client.response();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result_int(), testCase.status);
    EXPECT_EQ(response->body(), testCase.message);
    // With the rest of a refused request unread, the server couldn't tell where the next one
    // begins, so the connection can't be used again.
    EXPECT_EQ(field(*response, "Connection"), "close");
  }
  EXPECT_EQ(actionCount(), 0u);

  // A chunked body within the limit is read whole.
  TestClient chunked(port());
  // Chunks of 7 and 9 bytes split the form after the equals sign, so the action is understood only
  // if they are joined before parsing.
  ASSERT_TRUE(chunked.send("POST /action HTTP/1.1\r\n" + host + form +
                           "Transfer-Encoding: chunked\r\n\r\n7\r\naction=\r\n9\r\nstartCall\r\n0\r\n\r\n"));
  const auto accepted = chunked.response();
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->result_int(), 202);
  EXPECT_EQ(actionCount(), 1u);
}

TEST_F(SimulatorServerTest, AChangeMustComeFromThePageOrCarryTheToken) {
  start();
  const std::string bearer = "Bearer " + std::string(token);
  struct Case {
    std::string name;
    Headers headers;
    int status;
    std::string message;
  };
  // Origin and token are two separate ways in: the token works without an Origin, and an Origin is
  // not enough when Sec-Fetch-Site says cross-site. A bad Authorization header gives 401, a
  // missing or contradicted origin 403. The right token under the Basic scheme is refused like a
  // wrong one.
  const std::vector<Case> cases{
      {"no Origin",
       {},
       403,
       "refused: a change must carry the Origin header " + server->origin() + " or a bearer token\n"},
      {"the page, from another site by the browser's word",
       {{"Origin", server->origin()}, {"Sec-Fetch-Site", "cross-site"}},
       403,
       "refused: a change must come from this server's own page (Sec-Fetch-Site)\n"},
      {"the page", {{"Origin", server->origin()}, {"Sec-Fetch-Site", "same-origin"}}, 202, "accepted\n"},
      {"a tool with the token", {{"Authorization", bearer}}, 202, "accepted\n"},
      {"a tool with another token",
       {{"Authorization", "Bearer " + std::string(64, 'f')}},
       401,
       "refused: the bearer token is not the one the simulator printed at start\n"},
      {"a tool with another scheme",
       {{"Authorization", "Basic " + std::string(token)}},
       401,
       "refused: the bearer token is not the one the simulator printed at start\n"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const auto response = post("action=startCall", testCase.headers);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result_int(), testCase.status);
    EXPECT_EQ(response->body(), testCase.message);
  }
  // One from the page and one from the tool with the token; the four refused cases added nothing.
  EXPECT_EQ(actionCount(), 2u);
}

// A further route, as a tool's endpoint plugs in: its own guard, media type and body limit.
TEST_F(SimulatorServerTest, AnAddedRouteGetsOnlyWhatItsGuardAndLimitsLetThrough) {
  std::vector<std::string> bodies;
  SimulatorServer::Options options;
  // The handler keeps each body it is given, so the test can tell a request stopped before the
  // handler from one that reached it. Bodies may have up to 64 bytes here, instead of the 4096
  // that /action allows.
  options.routes.push_back(HttpRoute{"POST",
                                     "/push",
                                     RouteGuard::token,
                                     "application/json",
                                     64,
                                     [&bodies](const HttpRequest& request) {
                                       bodies.push_back(request.body);
                                       return HttpReply::text(200, "pushed");
                                     },
                                     {},
                                     false});
  start(std::move(options));
  const std::string bearer = "Bearer " + std::string(token);
  struct Case {
    std::string name;
    Headers headers;
    std::string body;
    std::string type;
    int status;
  };
  // The page's own Origin, enough for /action, gives 401 here because the guard wants the token.
  // The last body is one byte over the limit.
  const std::vector<Case> cases{
      {"the page, without the token", own(), "{}", "application/json", 401},
      {"the token", {{"Authorization", bearer}}, R"({"a":1})", "application/json", 200},
      {"the token, a form", {{"Authorization", bearer}}, "a=1", std::string(formType), 415},
      {"the token, too much", {{"Authorization", bearer}}, std::string(65, ' '), "application/json", 413},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const auto response = post(testCase.body, testCase.headers, testCase.type, "/push");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result_int(), testCase.status);
  }
  // Only the second case got as far as the handler. This is checked before the post below, which
  // adds a body of its own.
  EXPECT_EQ(bodies, (std::vector<std::string>{R"({"a":1})"}));
  const auto refused = post(R"({"a":1})", {{"Authorization", bearer}}, "application/json", "/push");
  ASSERT_TRUE(refused);
  EXPECT_EQ(field(*refused, "WWW-Authenticate"), "");
}

TEST_F(SimulatorServerTest, AFullQueueRefusesWithRetryAfter) {
  // Set before the server starts. Nothing takes actions off the list, so once two are in it stays
  // full and both later posts get 503.
  accepting = 2;
  start();
  std::vector<int> statuses;
  std::string retryAfter;
  for (int i = 0; i < 4; ++i) {
    const auto response = post("action=startCall", own());
    ASSERT_TRUE(response);
    statuses.push_back(static_cast<int>(response->result_int()));
    if (response->result_int() == 503) retryAfter = field(*response, "Retry-After");
  }
  EXPECT_EQ(statuses, (std::vector<int>{202, 202, 503, 503}));
  EXPECT_EQ(retryAfter, "1");
}

// A page that reads slowly while frames pour in gets the newest frame next, not every one
// that was published while it lagged.
TEST_F(SimulatorServerTest, ASlowPageSkipsTheFramesItMissed) {
  start();
  TestClient page(port());
  ASSERT_TRUE(page.send(request("GET", "/events", port())));
  // Makes sure the stream is open before the frames start, as a page that joined afterwards would
  // get only the latest frame anyway.
  ASSERT_NE(page.streamUntil("retry:").find("retry:"), std::string::npos);
  // Big frames, so that the socket's buffers fill long before the last one.
  const std::string padding(128 * 1024, 'x');
  constexpr int published = 200;
  for (int i = 1; i <= published; ++i) {
    hub.publish("frame", R"({"n":)" + std::to_string(i) + R"(,"pad":")" + padding + R"("})", true);
  }
  // Ends with the comma after the number, so it matches frame 200 and nothing longer.
  const std::string last = R"({"n":)" + std::to_string(published) + ",";
  const std::string body = page.streamUntil(last, std::chrono::seconds(30));
  ASSERT_NE(body.find(last), std::string::npos);
  std::size_t frames = 0;
  for (std::size_t at = body.find("event: frame"); at != std::string::npos; at = body.find("event: frame", at + 1)) {
    ++frames;
  }
  // Fewer than 50 of the 200. How many get through depends on the system's socket buffers, so the
  // test sets a generous bound and not an exact count.
  EXPECT_LT(frames, static_cast<std::size_t>(published) / 4);
}

// A page that stops reading can't hold its place, nor the bytes it was sent, for ever.
TEST_F(SimulatorServerTest, AStreamWhoseWritesStallIsClosedAfterTheWriteTimeout) {
  SimulatorServer::Options options;
  // With a single place, a new stream can open only after the stalled one has been closed, which
  // is how the test learns of the close.
  options.maxStreams = 1;
  options.writeTimeout = std::chrono::milliseconds(200);
  start(std::move(options));
  TestClient stalled(port());
  ASSERT_TRUE(stalled.send(request("GET", "/events", port())));
  // More than the sockets' buffers hold, and it never reads any of it.
  hub.publish("frame", std::string(8 * 1024 * 1024, 'x'), true);
  bool reopened = false;
  // Far longer than the 200 ms write timeout, so that a slow machine doesn't fail the test, yet
  // the loop still ends if the place never comes free.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!reopened && std::chrono::steady_clock::now() < until) {
    TestClient again(port());
    ASSERT_TRUE(again.send(request("GET", "/events", port())));
    const auto body = again.streamUntil("retry:");
    reopened = body.find("retry:") != std::string::npos;
  }
  EXPECT_TRUE(reopened);
}

TEST(SimulatorServerBind, ATakenPortIsAClearError) {
  EventHub hub;
  SimulatorServer::Options first;
  first.hub = &hub;
  auto taken = SimulatorServer::bind(first);
  ASSERT_TRUE(taken.has_value());
  SimulatorServer::Options second = first;
  // The port is read back from the running server, so the second attempt aims at one that is
  // certainly taken. The first server stays alive until the test ends.
  second.port = (*taken)->port();
  const auto refused = SimulatorServer::bind(second);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "cannot listen on 127.0.0.1:" + std::to_string(second.port) + " (is it in use?)");
  // Has to be refused and not cut down to sixteen bits, where 70000 would become 4464, a valid
  // port.
  second.port = 70000;
  EXPECT_EQ(SimulatorServer::bind(second).error(), "the port must be from 0 to 65535");
}

}  // namespace
