/*
 * Serves the phone's push tokens as one JSON object, asking the ledger afresh on each request, so
 * that a rotated token or a change of network shows in the next answer.
 */
#include "host/simulator/push_tokens_route.hpp"

#include <utility>

#include "platform/coder/json_writer.hpp"

namespace brindlex::host {

std::string pushTokensJson(const PushTokens& tokens) {
  platform::JsonWriter json;
  json.beginObject();
  json.key("activity");
  json.stringOrNull(tokens.activity);
  json.key("pushToStart");
  json.stringOrNull(tokens.pushToStart);
  json.key("system");
  json.string(tokens.system.toString());
  json.key("offline");
  json.boolean(tokens.offline);
  json.endObject();
  return std::move(json).take();
}

// The handler takes over the pointer and so shares ownership of the ledger. `tokens()` returns a
// copy made under the ledger's lock, which is free again while the JSON is written.
HttpRoute pushTokensRoute(std::shared_ptr<const ActivityLedger> ledger) {
  return HttpRoute{"GET",
                   std::string(pushTokensPath),
                   RouteGuard::reader,
                   std::nullopt,
                   std::nullopt,
                   [ledger = std::move(ledger)](const HttpRequest&) {
                     HttpReply reply;
                     reply.contentType = "application/json";
                     reply.body = pushTokensJson(ledger->tokens());
                     return reply;
                   },
                   {},
                   false};
}

}  // namespace brindlex::host
