#pragma once

#include <chrono>
#include <expected>
#include <string>
#include <vector>

namespace brindlex::host {

// host/push/push_request.hpp, which only the sources of this folder see.
struct HeaderField;

/// How the push service answered a push: its status and body, and what the simulator's own
/// headers say the phone did with it.
struct ServiceAnswer {
  unsigned status = 0;
  std::string body;
  /// What the phone did (the simulator's own header), for an accepted push.
  std::string phone;
  std::string detail;
};

/// Where the simulator's /push is.
struct Http1Endpoint {
  std::string host;
  std::string port;
  std::string target;
  std::string authority;  // host:port, as the Host header names it
};

/// Posts `body` (JSON) with `headers` to `endpoint` over HTTP/1.1 and reads the answer, all
/// within `timeout`; an answer bigger than a push service's is refused. The error names the
/// step that failed. Boost.Beast's client lives in this unit alone, out of the push command's.
[[nodiscard]] std::expected<ServiceAnswer, std::string> postOverHttp1(const Http1Endpoint& endpoint,
                                                                      const std::vector<HeaderField>& headers,
                                                                      std::string body,
                                                                      std::chrono::milliseconds timeout);

}  // namespace brindlex::host
