/*
 * Takes a push from either door through the service's checks and on to the ledger. `checkPushHead`
 * judges the head alone and gives back what the delivery needs or a finished refusal; `answerPush`
 * calls it, checks the body's size, delivers, and returns the ledger's answer. The first check to
 * fail decides the answer, so their order is part of the behaviour, and the ledger sees a push
 * only after all of them.
 */
#include "host/simulator/push_service.hpp"

#include <cmath>
#include <utility>

namespace brindlex::host {

std::expected<AcceptedHead, PushAnswer> checkPushHead(const PushService& service, PushEntry door,
                                                      std::string_view method, std::string_view path,
                                                      std::span<const HeaderField> headers,
                                                      ConnectionTokenState* connection) {
  // The apns-id comes first, so that every refusal carries the one sent, when it is one.
  bool badId = false;
  const std::string apnsId = answerApnsId(headers, badId);
  const auto refused = [&](const ServiceRefusal& refusal) {
    return std::unexpected(refusedAnswer(refusal.reason, apnsId, refusal.detail));
  };
  if (method != "POST") return refused({ServiceReason::MethodNotAllowed, "pushes are sent with POST"});
  AcceptedHead head;
  if (door == PushEntry::http2) {
    auto token = deviceTokenOfPath(path);
    if (!token) return refused(token.error());
    head.deviceToken = std::move(*token);
  }
  auto read = readPushHeaders(headers);
  if (!read) return refused(read.error());
  // Reported only here, though the id was read first: a GET with a malformed apns-id is refused
  // for its method, not for its id.
  if (badId) return refused({ServiceReason::BadMessageId, "apns-id is a UUID, 8-4-4-4-12 hex digits"});
  head.apnsId = apnsId;
  if (door == PushEntry::http2) {
    // A caller without connection state gets a throwaway one, so nothing is remembered from one
    // such request to the next.
    ConnectionTokenState none;
    const double now = std::floor(service.realNow().unixSeconds());
    auto checked = checkProviderToken(read->authorization, service.keys, connection ? *connection : none,
                                      static_cast<std::int64_t>(now));
    if (!checked) return refused(checked.error());
  } else if (auto checked = checkSimulatorToken(read->authorization, service.simulatorToken); !checked) {
    return refused(checked.error());
  }
  auto options = checkPushHeaders(*read, service.topic);
  if (!options) return refused(options.error());
  head.options = std::move(*options);
  return head;
}

PushAnswer answerPush(const PushService& service, PushEntry door, std::string_view method, std::string_view path,
                      std::span<const HeaderField> headers, std::string_view body, ConnectionTokenState* connection) {
  auto head = checkPushHead(service, door, method, path, headers, connection);
  if (!head) return std::move(head.error());
  // Tested before the body is copied into the delivery.
  if (auto size = checkPayloadSize(body.size()); !size) {
    return refusedAnswer(size.error().reason, head->apnsId, size.error().detail);
  }
  const LedgerStep step =
      service.ledger->deliver(PushDelivery{head->deviceToken, std::string(body), head->options, head->apnsId});
  // `deliver` has returned, so the ledger's lock is no longer held here. `step.wake` is set only
  // when the main actor had nothing left to show, which spares a wake for each push of a burst.
  if (step.wake && service.wake) service.wake();
  return step.answer.value_or(refusedAnswer(ServiceReason::InternalServerError, head->apnsId, ""));
}

}  // namespace brindlex::host
