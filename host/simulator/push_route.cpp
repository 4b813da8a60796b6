#include "host/simulator/push_route.hpp"

#include <utility>

#include "host/push/push_answer.hpp"
#include "host/push/push_change.hpp"
#include "host/push/push_credentials.hpp"
#include "host/push/push_description.hpp"

namespace brindlex::host {

namespace {

// Bodies past the push limit are still read up to this, so that they get the service's answer.
constexpr std::size_t largestPushBody = 64 * 1024;

HttpReply reply(const PushAnswer& answer) {
  HttpReply out;
  out.status = answer.status;
  out.body = answer.body;
  out.contentType = answer.body.empty() ? "text/plain; charset=utf-8" : "application/json";
  return out;
}

}  // namespace

HttpReply answerPush(const HttpRequest& request, const PushEndpoint& endpoint) {
  const PushRequestHeaders headers{request.values("Authorization"), request.values("apns-push-type"),
                                   request.values("apns-topic"), request.values("apns-priority")};
  if (auto refusal = checkPushHeaders(headers, endpoint.token, endpoint.topic)) return reply(*refusal);

  auto payload = parsePushPayload(request.body);
  LedgerStep step;
  PushAnswer answer = appliedAnswer();
  if (!payload) {
    answer = faultAnswer(payload.error());
    step = endpoint.ledger->refusePush(std::to_string(answer.status) + " " + describePushFault(payload.error()));
  } else if (payload->event == PushEvent::start) {
    step = endpoint.ledger->start(ChangeSource::push, activityStartOf(*payload), *payload);
  } else {
    step = endpoint.ledger->change(ChangeSource::push, activityChangeOf(*payload), *payload);
    if (step.refusal) answer = refusalAnswer(*step.refusal);
  }
  if (step.wake && endpoint.wake) endpoint.wake();
  return reply(answer);
}

std::vector<HttpRoute> pushRoutes(PushEndpoint endpoint) {
  auto shared = std::make_shared<const PushEndpoint>(std::move(endpoint));
  HttpRoute post{"POST", std::string(pushPath),
                 // The Host and Origin are checked before any route; the token is this route's own check.
                 RouteGuard::reader, std::nullopt, largestPushBody,
                 [shared](const HttpRequest& request) { return answerPush(request, *shared); }};
  HttpRoute get{
      "GET", std::string(pushPath), RouteGuard::reader, std::nullopt, std::nullopt, [](const HttpRequest&) {
        return reply(serviceAnswer(405, "MethodNotAllowed", "pushes are sent with POST")).with("Allow", "POST");
      }};
  return {std::move(post), std::move(get)};
}

}  // namespace brindlex::host
