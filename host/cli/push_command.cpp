/*
 * Sends one Live Activity payload to the address given and turns the answer into a line of text or
 * an error. `runPush` checks the address, the options and the credentials, then reads the payload
 * and checks its size, all before it connects. The address's path decides both the protocol and
 * the kind of token: a provider token signed here for the door, a given bearer token for /push.
 * Either exchange ends in a `ServiceAnswer`, which is read the same way from there on.
 */
#include "host/cli/push_command.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "host/cli/activity_data.hpp"
#include "host/cli/activity_input.hpp"
#include "host/cli/http1_push.hpp"
#include "host/push/provider_key.hpp"
#include "host/push/push_answer.hpp"
#include "host/push/push_payload.hpp"
#include "host/push/push_request.hpp"
#include "host/push/push_time_text.hpp"
#include "host/push_door/http2_exchange.hpp"
#include "platform/coder/json_document.hpp"

namespace brindlex::host {

namespace {

// The parts of the `--to` address. After `parseEndpoint`, `tls` implies `door`, but a door may
// also be reached without TLS.
struct Endpoint {
  std::string host;
  std::string port;
  std::string target;
  std::string authority;  // host:port, as the Host header names it
  bool tls = false;
  /// The door, /3/device/<token>, over HTTP/2; otherwise the simulator's /push over HTTP/1.1.
  bool door = false;
};

// Splits the address at the first slash after the scheme, then at the last colon before that
// slash. "localhost:8080/push" gives the authority "localhost:8080", the host "localhost", the
// port "8080" and the target "/push".
std::expected<Endpoint, HostError> parseEndpoint(std::string_view url) {
  const auto bad = [&](std::string_view why) {
    return std::unexpected(HostError::usage("--to " + std::string(url), std::string(why)));
  };
  Endpoint endpoint;
  std::string_view rest;
  if (url.starts_with("https://")) {
    endpoint.tls = true;
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return bad("expected https://HOST:PORT/3/device/TOKEN or http://HOST:PORT/push, as the simulator printed them");
  }
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  // Without a path, or with a bare "/", the target is "/push". An https address needs its path
  // written out, as "/push" is refused over TLS below.
  endpoint.target = slash == std::string_view::npos ? "/push" : std::string(rest.substr(slash));
  if (endpoint.target == "/") endpoint.target = "/push";
  endpoint.door = endpoint.target.starts_with("/3/");
  if (endpoint.tls && !endpoint.door) return bad("over https the path is /3/device/TOKEN");
  // The last colon, so that a host with colons of its own, such as "[::1]", is split only at its
  // port.
  const std::size_t colon = authority.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return bad("the address needs a host and a port");
  const std::string_view port = authority.substr(colon + 1);
  int number = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  // An empty port or one too large for an int sets `error`; "80a" parses as 80 but leaves `end`
  // before the "a"; "0" and "70000" parse whole and fail the range.
  if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
    return bad("the port must be a number from 1 to 65535");
  }
  for (const char c : endpoint.target) {
    // A space or line break would end the target early in an HTTP/1.1 request line. The cast keeps
    // bytes from 0x80 up from counting as negative, and so as control characters, where char is
    // signed.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return bad("the path holds a space or control character");
  }
  endpoint.host = std::string(authority.substr(0, colon));
  endpoint.port = std::string(port);
  endpoint.authority = std::string(authority);
  return endpoint;
}

// The service's reason, and the simulator's words for it.
std::string describeRefusal(const ServiceAnswer& answer) {
  platform::JsonDocument document;
  const auto root = document.parse(answer.body);
  const auto reason = root && root->kind() == platform::JsonValue::Kind::object ? root->find("reason") : std::nullopt;
  // A body that isn't a JSON object, or has no string under "reason", is shown as it came.
  std::string text = reason && reason->string() ? std::string(*reason->string()) : answer.body;
  if (text.empty()) text = "(no reason given)";
  if (!answer.detail.empty()) text += ": " + answer.detail;
  return text;
}

// `dropped` is kept apart from `text` because `runPush` turns it into an error, whatever words the
// text has gained.
struct PhoneReport {
  std::string text;
  bool dropped = false;
};

// What the phone did, from the simulator's header: "applied", "ignoredAsOlder: timestamp 50, last 100", ….
PhoneReport describePhone(const std::string& header) {
  platform::JsonDocument document;
  const auto root = document.parse(header);
  // A header that is empty or not a JSON object still counts as accepted: the service answered
  // 200, and only what the phone did is unknown.
  if (!root || root->kind() != platform::JsonValue::Kind::object) return {"accepted", false};
  const auto outcome = root->find("outcome");
  PhoneReport report{outcome && outcome->string() ? std::string(*outcome->string()) : "accepted", false};
  // Set before the text grows: once the details are appended below, it no longer equals "dropped".
  report.dropped = report.text == "dropped";
  // A missing key, or one of another type, gives an empty string, so a partial report still reads
  // as a line.
  const auto text = [&](std::string_view key) {
    const auto value = root->find(key);
    return value && value->string() ? std::string(*value->string()) : std::string();
  };
  const auto number = [&](std::string_view key) {
    const auto value = root->find(key);
    return value && value->number() ? unixTimeText(platform::Date::fromUnixSeconds(*value->number())) : std::string();
  };
  // Only these three outcomes gain details; others, such as "applied", stay as the header names
  // them.
  if (report.text == "ignoredAsOlder") {
    report.text += ": timestamp " + number("timestamp") + " is before the last applied, " + number("last");
  } else if (report.dropped) {
    report.text += ": " + text("kind") + " at " + text("path") + ": " + text("message");
  } else if (report.text == "tooLate") {
    report.text += ": the Live Activity ended at " + number("endedAt");
  }
  return report;
}
}  // namespace

namespace {

// An empty file gives an empty string, not an error here; `providerToken` passes it on to
// `fromPrivatePem`.
std::expected<std::string, HostError> readKey(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(HostError::data("", "cannot read " + path));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The provider token the door checks, signed now with the team's key.
std::expected<std::string, HostError> providerToken(const PushRequest& request) {
  // All three are needed together: the key signs the token, and both ids go into making it.
  if (!request.keyFile || !request.keyId || !request.teamId) {
    return std::unexpected(
        HostError::usage("",
                         "the door takes a provider token: give --push-key, --key-id and --team-id (the "
                         "simulator prints its own)"));
  }
  auto pem = readKey(*request.keyFile);
  if (!pem) return std::unexpected(std::move(pem.error()));
  auto key = ProviderKey::fromPrivatePem(*pem);
  if (!key) return std::unexpected(HostError::data("", *request.keyFile + ": " + key.error()));
  // Whole seconds, rounded down, so that the token's time is never ahead of this machine's clock.
  const auto now = static_cast<std::int64_t>(std::floor(platform::Date::now().unixSeconds()));
  auto token = makeProviderToken(*key, *request.keyId, *request.teamId, now);
  if (!token) return std::unexpected(HostError::data("", "cannot sign a provider token: " + token.error()));
  return std::move(*token);
}

// Refuses spaces, control characters and DEL, and lets bytes from 0x80 up pass. Empty text passes
// too, so the caller checks for that first.
bool isHeaderSafe(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

// The bare token, without the "bearer " that `runPush` puts before it.
std::expected<std::string, HostError> runProviderToken(const PushRequest& request) { return providerToken(request); }

std::expected<std::string, HostError> runPush(const HostedExtension& extension, const PushRequest& request,
                                              const std::optional<std::string>& environmentToken,
                                              std::istream& standardInput) {
  auto endpoint = parseEndpoint(request.url);
  if (!endpoint) return std::unexpected(std::move(endpoint.error()));
  if (request.priority != 10 && request.priority != 5 && request.priority != 1) {
    return std::unexpected(HostError::usage("", "--priority is 10, 5 or 1"));
  }
  // Zero is a value of its own: it is sent as "0", while an absent expiration sends no header at
  // all.
  if (request.expiration && *request.expiration < 0) {
    return std::unexpected(HostError::usage("", "--expiration is Unix seconds, or 0"));
  }
  std::string authorization;
  // The door ignores `--token` and the environment's token; /push ignores the key and its ids.
  if (endpoint->door) {
    auto token = providerToken(request);
    if (!token) return std::unexpected(std::move(token.error()));
    authorization = "bearer " + *token;
  } else {
    // The environment's token stands in only when `--token` is absent. An empty `--token` doesn't
    // fall back to it and is refused.
    const std::optional<std::string>& token = request.token ? request.token : environmentToken;
    if (!token || token->empty()) {
      return std::unexpected(
          HostError::usage("", "no token: give --token or set BRINDLEX_PUSH_TOKEN to the token the simulator printed"));
    }
    // Header values: a line break in the token would start a header of its own.
    if (!isHeaderSafe(*token)) {
      return std::unexpected(HostError::usage("", "the token holds a space or control character"));
    }
    authorization = "Bearer " + *token;
  }
  // Read after the checks above, so that a command refused for its options takes nothing from
  // standard input.
  auto payload = readActivityData(request.path, standardInput);
  if (!payload) return std::unexpected(std::move(payload.error()));
  // Refused before sending, as the push service would refuse it (413 PayloadTooLarge).
  if (auto fits = checkPushPayloadSize(payload->size()); !fits) return std::unexpected(std::move(fits.error()));

  // Both protocols share these headers. Their names are in lower case because HTTP/2 requires it,
  // and HTTP/1.1 ignores case in names.
  std::vector<HeaderField> headers{{"authorization", authorization},
                                   {"apns-push-type", "liveactivity"},
                                   {"apns-topic", liveActivityTopic(extension.appBundleIdentifier())},
                                   {"apns-priority", std::to_string(request.priority)}};
  if (request.expiration) headers.push_back({"apns-expiration", std::to_string(*request.expiration)});

  ServiceAnswer answer;
  if (endpoint->door) {
    // The payload is moved into the request here, or into the HTTP/1.1 post below, so it must not
    // be used after this branch.
    Http2Request post{"POST", endpoint->target, headers, std::move(*payload), 0};
    const Http2Target target{endpoint->host, endpoint->port, endpoint->tls, request.authorityFile};
    auto answers = exchangeHttp2(target, {post}, request.timeout);
    if (!answers) return std::unexpected(HostError::data("", "cannot push to " + request.url + ": " + answers.error()));
    // A single request is sent, so the first answer is the one to it.
    const Http2Response& response = answers->front();
    answer.status = static_cast<unsigned>(response.status);
    answer.body = response.body;
    for (const HeaderField& field : response.headers) {
      // Names are compared exactly, and if a header is repeated the last value wins.
      if (field.name == phoneHeader) answer.phone = field.value;
      if (field.name == detailHeader) answer.detail = field.value;
    }
  } else {
    const Http1Endpoint simulator{endpoint->host, endpoint->port, endpoint->target, endpoint->authority};
    auto exchanged = postOverHttp1(simulator, headers, std::move(*payload), request.timeout);
    if (!exchanged) {
      return std::unexpected(HostError::data("", "cannot push to " + request.url + ": " + exchanged.error()));
    }
    answer = std::move(*exchanged);
  }
  const std::string status = std::to_string(answer.status);
  // Any status but 200 is a refusal. With status 413 and the reason "PayloadTooLarge" the error
  // reads "413 PayloadTooLarge", followed by the detail if there is one.
  if (answer.status != 200) return std::unexpected(HostError::data("", status + " " + describeRefusal(answer)));
  const PhoneReport phone = describePhone(answer.phone);
  // Accepted, but the phone could not read it: the data is at fault.
  if (phone.dropped) return std::unexpected(HostError::data("", "200, but the phone " + phone.text));
  return status + ": " + phone.text + "\n";
}

}  // namespace brindlex::host
