#pragma once

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "host/push_door/http2_session.hpp"

namespace brindlex::host {

/// Where an HTTP/2 exchange goes.
struct Http2Target {
  std::string host;
  std::string port;
  /// Over TLS with ALPN h2, or h2c with prior knowledge.
  bool tls = true;
  /// The PEM file of the authority to trust; without one, the system's.
  std::optional<std::string> authorityFile;
};

/// Sends the requests over one connection, all at once, and returns the answers in their
/// order, all within `timeout`. The error says which step failed.
[[nodiscard]] std::expected<std::vector<Http2Response>, std::string> exchangeHttp2(
    const Http2Target& target, const std::vector<Http2Request>& requests, std::chrono::milliseconds timeout);

}  // namespace brindlex::host
