#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/push/push_request.hpp"

namespace brindlex::host {

/// One HTTP/2 request as the door hands it on: its pseudo-headers, the other header fields in
/// order (names in lowercase, as HTTP/2 sends them), and its body.
struct Http2Request {
  std::string method;
  std::string path;
  std::vector<HeaderField> headers;
  /// The body, kept up to `Http2Limits::bodyBytes`; `bodySize` counts all of it.
  std::string body;
  std::size_t bodySize = 0;
};

/// The answer to one request.
struct Http2Response {
  int status = 200;
  /// Besides :status; names in lowercase.
  std::vector<HeaderField> headers;
  std::string body;
};

/// What one connection may send before the door refuses it; HTTP/2's own framing, HPACK and
/// flow control are nghttp2's, which bounds them itself.
struct Http2Limits {
  /// Streams open at once; more are refused by the library (SETTINGS_MAX_CONCURRENT_STREAMS).
  std::uint32_t concurrentStreams = 1000;
  /// A request's header fields, names and values together; past it the stream is reset.
  std::size_t headerBytes = 16 * 1024;
  /// A request's header fields; past it the stream is reset.
  std::size_t headerFields = 64;
  /// Body bytes kept per request; more are counted, not kept.
  std::size_t bodyBytes = 64 * 1024;
};

/// The server side of one HTTP/2 connection, on nghttp2, without its transport: bytes read
/// from the peer go in (`receive`), bytes to write come out (`takeOutput`), and each request,
/// once whole, is answered at once by the handler. Plain code, so that a fuzz target drives it.
class Http2Session {
 public:
  using Handler = std::function<Http2Response(const Http2Request&)>;

  Http2Session(Handler handler, Http2Limits limits = {});
  ~Http2Session();
  Http2Session(const Http2Session&) = delete;
  Http2Session& operator=(const Http2Session&) = delete;

  /// Feeds bytes read from the peer; false when the connection must end (a protocol error the
  /// library has answered with GOAWAY, which `takeOutput` still holds).
  [[nodiscard]] bool receive(std::span<const char> bytes);
  /// The bytes to write now (empty when there are none), valid until the next call.
  [[nodiscard]] std::string_view takeOutput();
  /// Whether the connection still has anything to read or write; false: close it.
  [[nodiscard]] bool alive() const;
  /// Whether the client's connection preface has come whole: its magic, then its SETTINGS.
  [[nodiscard]] bool greeted() const noexcept;
  /// Streams begun and not yet closed: requests being sent, or answers not yet sent whole.
  [[nodiscard]] std::size_t openStreams() const noexcept;
  /// How many times a stream has begun or closed, since the session began.
  [[nodiscard]] std::size_t streamChanges() const noexcept;
  /// Ends the connection gracefully with GOAWAY (NO_ERROR), its debug data `reason`
  /// (`{"reason":"IdleTimeout"}`): no new streams; those open finish, then `alive` is false.
  void goAway(std::string_view reason);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace brindlex::host
