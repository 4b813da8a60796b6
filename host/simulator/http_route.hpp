#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "host/simulator/http/http_reply.hpp"
#include "host/simulator/http/http_request.hpp"
#include "host/simulator/request_guard.hpp"

namespace brindlex::host {

/// One thing the server serves: a method and a path, who may ask for it, and what it answers.
/// Before `handle` runs, the server has checked the Host and Origin, the guard, the content
/// type and the body's size; a refusal never reaches it.
struct HttpRoute {
  /// "GET", "POST"; "*" for every method that no other route of the path takes.
  std::string method;
  /// Matched exactly, without the query string: "/push".
  std::string path;
  RouteGuard guard = RouteGuard::reader;
  /// The media type the body must have ("application/json"); nothing for a route without a body.
  std::optional<std::string> contentType;
  /// The largest body taken, in bytes; nothing: the server's limit (4096).
  std::optional<std::size_t> bodyLimit;
  /// Runs on the server's thread with the whole request: it must not block. Any exception it
  /// throws is answered with 500.
  std::function<HttpReply(const HttpRequest&)> handle;
  /// Runs on the server's thread with the request's head, before its body is read: a refusal
  /// is answered at once and the body never read.
  std::function<std::optional<HttpReply>(const HttpRequest&)> checkHead;
  /// Also matches every path below `path` ("/push/x").
  bool coversBelow = false;
};

}  // namespace brindlex::host
