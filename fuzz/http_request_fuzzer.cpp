// Arbitrary bytes as one request to the simulator's server, read as the server reads them and
// then put to its guards: a request read holds to the limits (header fields, body), a refusal
// is a 4xx or 5xx with a message, and a guard either lets the request pass or says why not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "host/simulator/http/http_limits.hpp"
#include "host/simulator/http/request_parser.hpp"
#include "host/simulator/request_guard.hpp"

namespace {

using brindlex::host::RequestRefusal;

void checkRefusal(const RequestRefusal& refusal, std::string_view by) {
  fuzz::check(refusal.status >= 400 && refusal.status <= 599, "a refusal is a 4xx or 5xx", by);
  fuzz::check(!refusal.message.empty(), "a refusal says why", by);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  brindlex::host::HttpLimits limits;
  // Small limits, so that short inputs reach them.
  limits.headerBytes = 512;
  limits.headerFields = 8;
  limits.bodyBytes = 64;
  const auto request = brindlex::host::parseHttpRequest(fuzz::textOf(data, size), limits);
  if (!request) {
    checkRefusal(request.error(), "the parser");
    return 0;
  }
  fuzz::check(request->body.size() <= limits.bodyBytes, "no body past the limit is read");
  fuzz::check(request->fields.size() <= limits.headerFields, "no header fields past the limit are read");
  fuzz::check(!request->method.empty(), "a request read has a method");

  constexpr std::string_view authority = "127.0.0.1:8123";
  const brindlex::host::ServerIdentity server{std::string(authority), "0123456789abcdef0123456789abcdef"};
  if (const auto refused =
          brindlex::host::checkRequestPeer(request->values("Host"), request->values("Origin"), authority)) {
    checkRefusal(*refused, "the peer check");
  } else {
    fuzz::check(request->values("Host").size() == 1 && request->values("Host").front() == authority,
                "a request that passes names this server, once");
  }
  using brindlex::host::RouteGuard;
  fuzz::check(!brindlex::host::checkRouteGuard(*request, RouteGuard::reader, server).has_value(),
              "a reader's route asks nothing more");
  for (const RouteGuard guard : {RouteGuard::pageOrToken, RouteGuard::token}) {
    if (const auto refused = brindlex::host::checkRouteGuard(*request, guard, server))
      checkRefusal(*refused, "a guard");
  }
  if (const auto refused = brindlex::host::checkContentType(*request, "application/x-www-form-urlencoded")) {
    checkRefusal(*refused, "the content type check");
  }
  return 0;
}
