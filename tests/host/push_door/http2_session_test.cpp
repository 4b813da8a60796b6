// The door's HTTP/2 session against the client session, byte for byte in memory: requests
// answered whole, and what the door bounds itself (header fields, body bytes) alongside what
// nghttp2 bounds (concurrent streams).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/push_door/http2_client_session.hpp"
#include "host/push_door/http2_session.hpp"

namespace brindlex::host {
namespace {

// A server and a client joined in memory: each turn carries what each side has to send.
class Http2Pair {
 public:
  explicit Http2Pair(Http2Limits limits = {})
      : server_([this](const Http2Request& request) { return answer(request); }, limits) {}

  std::vector<Http2Request> seen;

  // Runs until neither side has anything to send; false if either failed.
  bool exchange() {
    for (int turn = 0; turn < 10'000; ++turn) {
      const std::string toServer(client.takeOutput());
      const std::string toClient(server_.takeOutput());
      if (toServer.empty() && toClient.empty()) return true;
      if (!toServer.empty() && !server_.receive(toServer)) return false;
      if (!toClient.empty() && !client.receive(toClient)) return false;
    }
    return false;
  }

  Http2ClientSession client;

 private:
  Http2Response answer(const Http2Request& request) {
    seen.push_back(request);
    return Http2Response{
        201, {{"apns-id", "id-" + std::to_string(seen.size())}}, request.path + " " + std::to_string(request.bodySize)};
  }

  Http2Session server_;
};

TEST(Http2Session, AnswersEachRequestWholeOnItsOwnStream) {
  Http2Pair pair;
  const std::int32_t first = pair.client.submit({"POST", "/3/device/ab", {{"apns-topic", "t"}}, "{}", 0}, "https", "x");
  const std::int32_t second = pair.client.submit({"GET", "/other", {}, "", 0}, "https", "x");
  ASSERT_TRUE(pair.exchange());
  auto responses = pair.client.takeResponses();
  ASSERT_EQ(responses.size(), 2U);
  ASSERT_EQ(pair.seen.size(), 2U);
  // The one without a body came whole first.
  std::swap(pair.seen[0], pair.seen[1]);
  EXPECT_EQ(pair.seen[0].method, "POST");
  EXPECT_EQ(pair.seen[0].path, "/3/device/ab");
  EXPECT_EQ(pair.seen[0].body, "{}");
  ASSERT_EQ(pair.seen[0].headers.size(), 1U);
  EXPECT_EQ(pair.seen[0].headers[0].name, "apns-topic");
  for (const auto& [id, response] : responses) {
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, id == first ? "/3/device/ab 2" : "/other 0");
    EXPECT_TRUE(id == first || id == second);
  }
}

// A stream the server closes without an answer, even with no error, is no success.
TEST(Http2ClientSession, AStreamClosedBeforeItsStatusIsNoAnswer) {
  Http2ClientSession client;
  const std::int32_t id = client.submit({"POST", "/3/device/ab", {}, "{}", 0}, "https", "x");
  ASSERT_EQ(id, 1);
  ASSERT_FALSE(client.takeOutput().empty());
  // The server's SETTINGS, then RST_STREAM on stream 1 with NO_ERROR.
  const std::string frames{
      "\x00\x00\x00\x04\x00\x00\x00\x00\x00"
      "\x00\x00\x04\x03\x00\x00\x00\x00\x01\x00\x00\x00\x00",
      22};
  ASSERT_TRUE(client.receive(frames));
  const auto responses = client.takeResponses();
  ASSERT_EQ(responses.size(), 1U);
  EXPECT_EQ(responses[0].first, id);
  EXPECT_EQ(responses[0].second.status, 0);
  EXPECT_EQ(client.waiting(), 0U);
}

TEST(Http2Session, KeepsABodyOnlyUpToItsLimitButCountsItAll) {
  Http2Limits limits;
  limits.bodyBytes = 10;
  Http2Pair pair(limits);
  pair.client.submit({"POST", "/", {}, std::string(50'000, 'a'), 0}, "https", "x");
  ASSERT_TRUE(pair.exchange());
  ASSERT_EQ(pair.seen.size(), 1U);
  EXPECT_EQ(pair.seen[0].body.size(), 10U);
  EXPECT_EQ(pair.seen[0].bodySize, 50'000U);
}

TEST(Http2Session, AStreamPastTheHeaderBoundsIsResetAndTheConnectionGoesOn) {
  Http2Limits limits;
  limits.headerFields = 8;
  Http2Pair pair(limits);
  std::vector<HeaderField> flood;
  flood.reserve(20);
  for (int i = 0; i < 20; ++i) flood.push_back({"x-" + std::to_string(i), "v"});
  const std::int32_t flooded = pair.client.submit({"POST", "/", flood, "", 0}, "https", "x");
  const std::int32_t huge = pair.client.submit({"POST", "/", {{"x", std::string(20'000, 'h')}}, "", 0}, "https", "x");
  ASSERT_TRUE(pair.exchange());
  const std::int32_t fine = pair.client.submit({"POST", "/after", {}, "", 0}, "https", "x");
  ASSERT_TRUE(pair.exchange());
  for (const auto& [id, response] : pair.client.takeResponses()) {
    if (id == flooded || id == huge) {
      EXPECT_EQ(response.status, 0) << "reset, never answered";
    } else {
      EXPECT_EQ(id, fine);
      EXPECT_EQ(response.status, 201);
    }
  }
  ASSERT_EQ(pair.seen.size(), 1U);
  EXPECT_EQ(pair.seen[0].path, "/after");
}

TEST(Http2Session, ManyStreamsAtOnceAreAllAnswered) {
  Http2Pair pair;
  for (int i = 0; i < 1000; ++i) pair.client.submit({"POST", "/" + std::to_string(i), {}, "{}", 0}, "https", "x");
  ASSERT_TRUE(pair.exchange());
  EXPECT_EQ(pair.client.takeResponses().size(), 1000U);
  EXPECT_EQ(pair.client.waiting(), 0U);
}

TEST(Http2Session, SaysWhenThePrefaceIsWholeAndHowManyStreamsAreOpen) {
  Http2Session server([](const Http2Request& request) { return Http2Response{200, {}, request.path}; });
  Http2ClientSession client;
  // A body past the first flow-control window, so that the request stays open until the
  // server's WINDOW_UPDATE reaches the client.
  client.submit({"POST", "/a", {}, std::string(100'000, 'a'), 0}, "http", "door");
  const std::string opening(client.takeOutput());
  const std::size_t magic = 24;
  ASSERT_TRUE(server.receive(std::string_view(opening).substr(0, magic)));
  EXPECT_FALSE(server.greeted()) << "the magic alone";
  // The client's SETTINGS, empty: a frame header of 9 bytes.
  ASSERT_TRUE(server.receive(std::string_view(opening).substr(magic, 9)));
  EXPECT_TRUE(server.greeted());
  EXPECT_EQ(server.openStreams(), 0U);
  ASSERT_TRUE(server.receive(std::string_view(opening).substr(magic + 9)));
  EXPECT_EQ(server.openStreams(), 1U) << "a request half sent";
  EXPECT_EQ(server.streamChanges(), 1U) << "one begun";
  for (int turn = 0; turn < 100 && server.openStreams() > 0; ++turn) {
    ASSERT_TRUE(client.receive(std::string(server.takeOutput())));
    ASSERT_TRUE(server.receive(std::string(client.takeOutput())));
  }
  (void)server.takeOutput();
  EXPECT_EQ(server.openStreams(), 0U) << "answered whole";
  EXPECT_EQ(server.streamChanges(), 2U) << "begun, then closed";
  EXPECT_TRUE(server.alive());

  server.goAway(R"({"reason":"IdleTimeout"})");
  const std::string last(server.takeOutput());
  EXPECT_NE(last.find(R"({"reason":"IdleTimeout"})"), std::string::npos);
  EXPECT_FALSE(server.alive()) << "nothing left to read or write";
}

TEST(Http2Session, BytesThatAreNoHttp2EndTheConnection) {
  Http2Session server([](const Http2Request&) { return Http2Response{}; });
  EXPECT_FALSE(server.receive(std::string_view("GET / HTTP/1.1\r\nHost: x\r\n\r\n")));
  EXPECT_FALSE(server.alive());
}

}  // namespace
}  // namespace brindlex::host
