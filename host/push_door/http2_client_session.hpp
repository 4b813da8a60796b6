#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/push_door/http2_session.hpp"

namespace brindlex::host {

/// The client side of one HTTP/2 connection, on nghttp2, without its transport: requests are
/// submitted, bytes go out (`takeOutput`) and come in (`receive`), answers come back whole.
/// The tools' and the tests' way to speak to the door.
class Http2ClientSession {
 public:
  Http2ClientSession();
  ~Http2ClientSession();
  Http2ClientSession(const Http2ClientSession&) = delete;
  Http2ClientSession& operator=(const Http2ClientSession&) = delete;

  /// Queues a request to `authority` ("localhost:8443") over `scheme` ("https"); its stream id,
  /// or 0 when the library refused it.
  std::int32_t submit(const Http2Request& request, std::string_view scheme, std::string_view authority);
  /// Feeds bytes read from the server; false when the connection failed.
  [[nodiscard]] bool receive(std::span<const char> bytes);
  /// The bytes to write now, valid until the next call.
  [[nodiscard]] std::string_view takeOutput();
  /// The answers that came whole since the last call, with their stream ids; a stream the
  /// server reset, or closed without an answer, answers with status 0.
  [[nodiscard]] std::vector<std::pair<std::int32_t, Http2Response>> takeResponses();
  /// Requests submitted and not yet answered.
  [[nodiscard]] std::size_t waiting() const noexcept;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace brindlex::host
