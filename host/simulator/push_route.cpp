/*
 * Puts the HTTP/1.1 push path in front of the checks in `PushService`. Two routes are built: one
 * takes POST, runs the head's checks through `checkHead` and the complete request through
 * `answerPush`, and the other turns the rest away with a refusal. Both kinds of answer pass
 * through `pushReply`, so status, body and headers are shaped in one place. The POST route's
 * callbacks hold the shared pointer, which keeps the service alive as long as they exist.
 */
#include "host/simulator/push_route.hpp"

#include <utility>

namespace brindlex::host {

namespace {

// Bodies past the push limit are still read up to this, so that they get the service's answer.
constexpr std::size_t largestPushBody = 64 * 1024;

// Passes each field on as the request holds it, neither merged nor filtered: judging a repeated
// header is left to `readPushHeaders`.
std::vector<HeaderField> headerFields(const HttpRequest& request) {
  std::vector<HeaderField> fields;
  fields.reserve(request.fields.size());
  for (const auto& [name, value] : request.fields) fields.push_back({name, value});
  return fields;
}

}  // namespace

HttpReply pushReply(const PushAnswer& answer) {
  HttpReply out;
  out.status = answer.status;
  out.body = answer.body;
  out.contentType = answer.body.empty() ? "text/plain; charset=utf-8" : "application/json";
  out.headers.emplace_back("apns-id", answer.apnsId);
  if (!answer.phone.empty()) out.headers.emplace_back(std::string(phoneHeader), answer.phone);
  if (!answer.detail.empty()) out.headers.emplace_back(std::string(detailHeader), answer.detail);
  return out;
}

HttpReply answerPush(const HttpRequest& request, const PushService& service) {
  const std::vector<HeaderField> fields = headerFields(request);
  // The null connection is fine for this door, as `checkPushHead` uses that state only for
  // `http2`.
  return pushReply(host::answerPush(service, PushEntry::simulatorRoute, request.method, request.path(), fields,
                                    request.body, nullptr));
}

std::vector<HttpRoute> pushRoutes(const std::shared_ptr<const PushService>& service) {
  HttpRoute post{"POST",
                 std::string(pushPath),
                 // The Host and Origin are checked before any route; the token is this route's own check.
                 RouteGuard::reader,
                 std::nullopt,
                 largestPushBody,
                 [service](const HttpRequest& request) { return answerPush(request, *service); },
                 {},
                 false};
  // An empty result lets the request go on to its body. The accepted head is dropped here, and
  // `answerPush` runs the same checks again once the body is there.
  post.checkHead = [service](const HttpRequest& request) -> std::optional<HttpReply> {
    const std::vector<HeaderField> fields = headerFields(request);
    auto head = checkPushHead(*service, PushEntry::simulatorRoute, request.method, request.path(), fields, nullptr);
    if (head) return std::nullopt;
    return pushReply(head.error());
  };
  // Nothing of these requests is read past the head.
  const auto wrongWay = [](const HttpRequest& request) {
    // Required by the call but not looked at: a malformed apns-id doesn't change the answer, since
    // path and method are refused ahead of it.
    bool bad = false;
    const std::string apnsId = answerApnsId(headerFields(request), bad);
    if (request.path() != pushPath) {
      return pushReply(refusedAnswer(ServiceReason::BadPath, apnsId, "pushes go to /push"));
    }
    return pushReply(refusedAnswer(ServiceReason::MethodNotAllowed, apnsId, "pushes are sent with POST"))
        .with("Allow", "POST");
  };
  // `wrongWay` serves both as the handler and as the head check, so the refusal is ready from the
  // head alone.
  HttpRoute other{"*",
                  std::string(pushPath),
                  RouteGuard::reader,
                  std::nullopt,
                  std::nullopt,
                  wrongWay,
                  [wrongWay](const HttpRequest& request) -> std::optional<HttpReply> { return wrongWay(request); },
                  true};
  return {std::move(post), std::move(other)};
}

}  // namespace brindlex::host
