#include "http_test_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>

#include <cerrno>

namespace brindlex::host::testing {

namespace http = boost::beast::http;
using Clock = std::chrono::steady_clock;

TestClient::TestClient(int port) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(socket_);
    // connected() and the destructor go by this value; a stale number would be closed a second
    // time, when it may belong to another file.
    socket_ = -1;
    return;
  }
  // Without this, Nagle's algorithm could hold back a small send until earlier bytes are
  // acknowledged, which would upset tests that send in pieces.
  const int yes = 1;
  ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

TestClient::~TestClient() {
  if (socket_ >= 0) ::close(socket_);
}

bool TestClient::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
    // the test process.
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The kernel may take only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// True means that new bytes are in unread_. False means the deadline passed or the connection
// ended, and ended_ says which.
bool TestClient::fill(Clock::time_point until) {
  if (ended_) return false;
  for (;;) {
    // Worked out again after each interruption, so signals can't stretch the deadline. Less than a
    // millisecond counts as none left, and poll never gets a negative timeout, which would wait
    // forever.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{socket_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    char chunk[16384];
    const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero is an orderly close and a negative result a reset or another error; both end the
    // connection for good.
    if (got <= 0) {
      ended_ = true;
      return false;
    }
    unread_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
}

std::optional<Response> TestClient::response(std::chrono::milliseconds deadline) {
  const auto until = Clock::now() + deadline;
  http::response_parser<http::string_body> parser;
  parser.header_limit(1 << 20);
  parser.body_limit(1 << 26);
  // Eager parsing goes on from the head into the body within one put; otherwise the parser stops
  // after the head.
  parser.eager(true);
  for (;;) {
    boost::beast::error_code error;
    if (!unread_.empty()) {
      const std::size_t used = parser.put(boost::asio::buffer(unread_), error);
      // Bytes past this response stay for the next call, as when two responses arrive in one
      // chunk.
      unread_.erase(0, used);
      if (parser.is_done()) return parser.release();
      if (error && error != http::error::need_more) return std::nullopt;
    }
    if (!fill(until)) {
      if (!ended_) return std::nullopt;
      // A body with neither a length nor chunks ends with the connection, so the close may be what
      // completes it; in the middle of a sized body it is an error.
      parser.put_eof(error);
      if (!error && parser.is_done()) return parser.release();
      return std::nullopt;
    }
  }
}

std::string TestClient::streamUntil(std::string_view marker, std::chrono::milliseconds deadline) {
  const auto until = Clock::now() + deadline;
  // The parser is kept between calls, so the head is read once and the body goes on growing where
  // the last call stopped.
  if (!stream_) {
    stream_.emplace();
    stream_->body_limit(boost::none);
    stream_->eager(true);
  }
  for (;;) {
    if (!unread_.empty()) {
      boost::beast::error_code error;
      const std::size_t used = stream_->put(boost::asio::buffer(unread_), error);
      unread_.erase(0, used);
      if (error && error != http::error::need_more) break;
    }
    // Searched before waiting, so a marker that an earlier call already read returns at once.
    if (stream_->is_header_done() && stream_->get().body().find(marker) != std::string::npos) break;
    if (stream_->is_done() || !fill(until)) break;
  }
  return stream_->get().body();
}

bool TestClient::closedByServer(std::chrono::milliseconds deadline) {
  const auto until = Clock::now() + deadline;
  while (fill(until)) unread_.clear();
  return ended_;
}

std::string request(std::string_view method, std::string_view target, int port, const Headers& headers,
                    std::string_view body) {
  std::string out;
  out.append(method).append(" ").append(target).append(" HTTP/1.1\r\nHost: 127.0.0.1:");
  out.append(std::to_string(port)).append("\r\n");
  bool framed = false;
  for (const auto& [name, value] : headers) {
    out.append(name).append(": ").append(value).append("\r\n");
    // A caller that gives its own framing header keeps it, even if it doesn't match the body;
    // names are compared with case.
    framed = framed || name == "Content-Length" || name == "Transfer-Encoding";
  }
  if (!body.empty() && !framed) out.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
  out.append("\r\n").append(body);
  return out;
}

}  // namespace brindlex::host::testing
