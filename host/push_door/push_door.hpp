#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "host/push_door/http2_session.hpp"
#include "host/push_door/local_certificates.hpp"

namespace brindlex::host {

/// The push service's own door: HTTP/2 over TLS (ALPN h2, TLS 1.2 or later) and the same
/// without TLS (h2c, for `curl --http2-prior-knowledge`), on 127.0.0.1 only. Boost.Asio carries
/// the bytes, OpenSSL the TLS, nghttp2 the HTTP/2; each connection has a handler of its own
/// (so that it can keep the connection's provider token), called on the door's one thread.
class PushDoor {
 public:
  /// Five minutes: long enough that a sender pushing now and then keeps its connection, short
  /// enough that the forgotten ones give their places back.
  static constexpr std::chrono::milliseconds defaultIdleTimeout{5 * 60'000};

  struct Options {
    /// 0 picks a free port.
    int tlsPort = 0;
    int plainPort = 0;
    DoorCertificates certificates;
    /// Makes the handler of a new connection.
    std::function<Http2Session::Handler()> handlerForConnection;
    Http2Limits limits{};
    /// Connections open at once; past it a new one is closed at once.
    std::size_t maxConnections = 1024;
    /// From a connection's accept to the whole of its HTTP/2 preface (a TLS handshake
    /// included), and from its idle GOAWAY to its end; a connection that takes longer is closed.
    std::chrono::milliseconds handshakeTimeout{10'000};
    /// How long a connection may go without beginning or finishing a stream (none open, or one
    /// stalled) before it gets GOAWAY with `{"reason":"IdleTimeout"}` and is closed, so that idle
    /// ones don't hold every place.
    std::chrono::milliseconds idleTimeout = defaultIdleTimeout;
  };

  /// Binds both ports on 127.0.0.1; the error says why it couldn't.
  [[nodiscard]] static std::expected<std::unique_ptr<PushDoor>, std::string> bind(Options options);

  ~PushDoor();
  PushDoor(const PushDoor&) = delete;
  PushDoor& operator=(const PushDoor&) = delete;

  [[nodiscard]] int tlsPort() const noexcept;
  [[nodiscard]] int plainPort() const noexcept;

  /// Serves on the calling thread until `stop`.
  void serve();
  /// Makes `serve` return, closing every connection. Any thread.
  void stop();

  struct Impl;

 private:
  explicit PushDoor(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace brindlex::host
