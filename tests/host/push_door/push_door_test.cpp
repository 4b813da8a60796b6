// The door on loopback: HTTP/2 over TLS with ALPN h2, trusting the local authority it was
// made with, and h2c with prior knowledge; a client offering no h2 gets no connection. A
// connection that never opens, or stays without a stream, is closed and gives its place back.

#include <gtest/gtest.h>

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "host/push_door/http2_client_session.hpp"
#include "host/push_door/http2_exchange.hpp"
#include "host/push_door/push_door.hpp"

namespace brindlex::host {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;

class PushDoorTest : public ::testing::Test {
 protected:
  virtual void tune(PushDoor::Options&) {}

  void SetUp() override {
    auto certificates = makeLocalCertificates();
    ASSERT_TRUE(certificates) << certificates.error();
    authorityFile = ::testing::TempDir() + "door-ca-" + std::to_string(::getpid()) + ".pem";
    std::ofstream(authorityFile) << certificates->authorityPem;
    PushDoor::Options options;
    options.certificates = *certificates;
    tune(options);
    options.handlerForConnection = [] {
      auto count = std::make_shared<int>(0);
      return [count](const Http2Request& request) {
        return Http2Response{200, {{"apns-id", "on this connection: " + std::to_string(++*count)}}, request.path};
      };
    };
    auto bound = PushDoor::bind(std::move(options));
    ASSERT_TRUE(bound) << bound.error();
    door = std::move(*bound);
    serving = std::thread([this] { door->serve(); });
  }

  void TearDown() override {
    if (door) door->stop();
    if (serving.joinable()) serving.join();
    std::remove(authorityFile.c_str());
  }

  std::unique_ptr<PushDoor> door;
  std::thread serving;
  std::string authorityFile;
};

TEST_F(PushDoorTest, AnswersOverTlsAndWithoutEachConnectionWithItsOwnHandler) {
  const std::vector<Http2Request> requests{{"POST", "/3/device/aa", {}, "{}", 0}, {"POST", "/b", {}, "", 0}};
  for (const bool tls : {true, false}) {
    SCOPED_TRACE(tls ? "tls" : "h2c");
    const Http2Target target{tls ? "localhost" : "127.0.0.1", std::to_string(tls ? door->tlsPort() : door->plainPort()),
                             tls, authorityFile};
    auto answers = exchangeHttp2(target, requests, std::chrono::seconds(10));
    ASSERT_TRUE(answers) << answers.error();
    ASSERT_EQ(answers->size(), 2U);
    EXPECT_EQ((*answers)[0].body, "/3/device/aa");
    EXPECT_EQ((*answers)[1].body, "/b");
    std::vector<std::string> ids;
    for (const Http2Response& answer : *answers) ids.push_back(answer.headers.at(0).value);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"on this connection: 1", "on this connection: 2"}));
  }
}

TEST_F(PushDoorTest, AClientThatDoesNotTrustTheAuthorityGetsNoConnection) {
  const Http2Target target{"localhost", std::to_string(door->tlsPort()), true, std::nullopt};
  auto answers = exchangeHttp2(target, {{"POST", "/", {}, "", 0}}, std::chrono::seconds(10));
  ASSERT_FALSE(answers);
  EXPECT_TRUE(answers.error().starts_with("TLS: ")) << answers.error();
}

// What a client heard from the door: its bytes, and whether the door closed the connection.
struct Heard {
  std::string bytes;
  bool closed = false;
};

// How a test client comes to the door.
enum class Approach {
  plain,               // TCP to the port without TLS, then the bytes
  tlsPortNoHandshake,  // TCP to the TLS port, then the bytes instead of a handshake
  tlsHandshake,        // a whole TLS handshake (ALPN h2), then the bytes
};

template <class Stream>
void listen(Stream& stream, Heard& heard, std::array<char, 4096>& buffer) {
  stream.async_read_some(net::buffer(buffer), [&](const boost::system::error_code& error, std::size_t size) {
    heard.bytes.append(buffer.data(), size);
    if (error) {
      heard.closed = true;
      return;
    }
    listen(stream, heard, buffer);
  });
}

// Sends `bytes`, then listens until the door closes the connection, for 10 seconds at most:
// the door's deadlines in these tests are a fraction of that.
Heard sendThenListen(int port, Approach approach, std::string_view bytes, const std::string& authorityFile) {
  net::io_context io;
  ssl::context tls(ssl::context::tls_client);
  tls.load_verify_file(authorityFile);
  tls.set_verify_mode(ssl::verify_peer);
  static constexpr unsigned char h2[] = {2, 'h', '2'};
  SSL_CTX_set_alpn_protos(tls.native_handle(), h2, sizeof h2);
  ssl::stream<tcp::socket> stream(io, tls);
  stream.next_layer().connect(tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port)));
  Heard heard;
  std::array<char, 4096> buffer{};
  // A door that closes first, on a busy machine, fails these: it is closed all the same.
  boost::system::error_code error;
  if (approach == Approach::tlsHandshake) {
    stream.handshake(ssl::stream_base::client, error);
    if (!error && !bytes.empty()) net::write(stream, net::buffer(bytes), error);
    if (!error) listen(stream, heard, buffer);
  } else {
    if (!bytes.empty()) net::write(stream.next_layer(), net::buffer(bytes), error);
    if (!error) listen(stream.next_layer(), heard, buffer);
  }
  if (error) heard.closed = true;
  io.run_for(std::chrono::seconds(10));
  return heard;
}

struct GoAway {
  std::uint32_t lastStream = 0;
  std::uint32_t error = 0;
  std::string debugData;
};

// The GOAWAY among the frames a server sent, if there is one.
std::optional<GoAway> goAwayIn(std::string_view frames) {
  const auto number = [&](std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value = value << 8U | static_cast<unsigned char>(frames[at + i]);
    return value;
  };
  for (std::size_t at = 0; at + 9 <= frames.size();) {
    const std::uint32_t length = number(at, 3);
    if (at + 9 + length > frames.size()) break;
    if (frames[at + 3] == '\x07' && length >= 8) {
      return GoAway{number(at + 9, 4) & 0x7fffffffU, number(at + 13, 4),
                    std::string(frames.substr(at + 17, length - 8))};
    }
    at += 9 + length;
  }
  return std::nullopt;
}

// Deadlines short enough for a test, and one place, so that a connection holding it shows.
class PushDoorDeadlineTest : public PushDoorTest {
 protected:
  void tune(PushDoor::Options& options) override {
    options.handshakeTimeout = std::chrono::milliseconds(200);
    options.idleTimeout = std::chrono::milliseconds(200);
    options.maxConnections = 1;
  }

  // Whether a new connection is served: the one place is free.
  void expectServed() {
    const Http2Target target{"127.0.0.1", std::to_string(door->plainPort()), false, std::nullopt};
    const auto answers = exchangeHttp2(target, {{"POST", "/next", {}, "", 0}}, std::chrono::seconds(10));
    ASSERT_TRUE(answers) << answers.error();
    EXPECT_EQ(answers->at(0).body, "/next");
  }
};

TEST_F(PushDoorDeadlineTest, AConnectionThatNeverOpensIsClosedAtItsDeadline) {
  const std::string magic = "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n";
  struct Case {
    std::string name;
    Approach approach;
    std::string bytes;
  };
  const std::vector<Case> cases{
      {"nothing", Approach::plain, ""},
      {"half the magic", Approach::plain, magic.substr(0, 12)},
      {"the magic without its SETTINGS", Approach::plain, magic},
      {"no TLS handshake", Approach::tlsPortNoHandshake, ""},
      {"a handshake cut short", Approach::tlsPortNoHandshake, std::string("\x16\x03\x01\x02\x00", 5)},
      {"a TLS handshake, then nothing", Approach::tlsHandshake, ""},
      {"a TLS handshake, then the magic alone", Approach::tlsHandshake, magic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int port = c.approach == Approach::plain ? door->plainPort() : door->tlsPort();
    const Heard heard = sendThenListen(port, c.approach, c.bytes, authorityFile);
    EXPECT_TRUE(heard.closed);
    EXPECT_FALSE(goAwayIn(heard.bytes)) << "no GOAWAY before HTTP/2 has begun";
    expectServed();
  }
}

TEST_F(PushDoorDeadlineTest, AConnectionWithoutAStreamGetsGoAwayAndGivesItsPlaceBack) {
  for (const int requests : {0, 2}) {
    SCOPED_TRACE(std::to_string(requests) + " requests first");
    Http2ClientSession client;
    for (int i = 0; i < requests; ++i) client.submit({"POST", "/" + std::to_string(i), {}, "{}", 0}, "http", "door");
    const Heard heard =
        sendThenListen(door->plainPort(), Approach::plain, std::string(client.takeOutput()), authorityFile);
    EXPECT_TRUE(heard.closed);
    const std::optional<GoAway> goAway = goAwayIn(heard.bytes);
    ASSERT_TRUE(goAway);
    EXPECT_EQ(goAway->error, 0U) << "NO_ERROR";
    EXPECT_EQ(goAway->debugData, R"({"reason":"IdleTimeout"})");
    EXPECT_EQ(goAway->lastStream, requests == 0 ? 0U : 3U);
    ASSERT_TRUE(client.receive(heard.bytes));
    EXPECT_EQ(client.takeResponses().size(), static_cast<std::size_t>(requests)) << "answered before it idled";
    expectServed();
  }
}

// One HTTP/2 frame as a client writes it.
std::string frame(std::uint8_t type, std::uint8_t flags, std::uint32_t stream, std::string_view payload) {
  std::string out;
  for (const int shift : {16, 8, 0}) out += static_cast<char>(payload.size() >> shift & 0xFFU);
  out += static_cast<char>(type);
  out += static_cast<char>(flags);
  for (const int shift : {24, 16, 8, 0}) out += static_cast<char>(stream >> shift & 0xFFU);
  out += payload;
  return out;
}

TEST_F(PushDoorDeadlineTest, AStreamLeftUnfinishedDoesNotKeepTheConnection) {
  constexpr std::uint8_t data = 0x0, headers = 0x1, settings = 0x4, endHeaders = 0x4;
  // POST, http, "/", then :authority "door" as a literal (HPACK).
  const std::string request = frame(headers, endHeaders, 1,
                                    "\x83\x86\x84\x41\x04"
                                    "door");
  const std::string preface = "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n" + frame(settings, 0, 0, "");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"a request whose body never begins", request},
      {"a request whose body stops halfway", request + frame(data, 0, 1, "{\"aps\":")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const Heard heard = sendThenListen(door->plainPort(), Approach::plain, preface + bytes, authorityFile);
    EXPECT_TRUE(heard.closed);
    const std::optional<GoAway> goAway = goAwayIn(heard.bytes);
    ASSERT_TRUE(goAway);
    EXPECT_EQ(goAway->debugData, R"({"reason":"IdleTimeout"})");
    EXPECT_EQ(goAway->lastStream, 1U);
    expectServed();
  }
}

}  // namespace
}  // namespace brindlex::host
