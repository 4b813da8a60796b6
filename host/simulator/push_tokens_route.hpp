#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/simulator/http_route.hpp"
#include "host/simulator/push_ledger.hpp"

namespace brindlex::host {

/// Where the app's push tokens can be read, as the app would send them to its server.
inline constexpr std::string_view pushTokensPath = "/tokens";

/// {"activity":"<hex>"|null,"pushToStart":"<hex>"|null,"system":"17.2","offline":false}.
[[nodiscard]] std::string pushTokensJson(const PushTokens& tokens);

/// GET /tokens: the tokens as JSON, for tools on this machine (the server's Host and Origin checks apply).
[[nodiscard]] HttpRoute pushTokensRoute(std::shared_ptr<const ActivityLedger> ledger);

}  // namespace brindlex::host
