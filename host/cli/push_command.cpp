#include "host/cli/push_command.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <charconv>
#include <string_view>

#include "host/cli/activity_data.hpp"
#include "host/cli/activity_input.hpp"
#include "host/push/push_answer.hpp"
#include "host/push/push_payload.hpp"
#include "host/push/push_request.hpp"
#include "host/push/push_time_text.hpp"
#include "platform/coder/json_document.hpp"

namespace brindlex::host {

namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// An answer bigger than this is no push service's.
constexpr std::size_t largestAnswer = 64 * 1024;

struct Endpoint {
  std::string host;
  std::string port;
  std::string target;
  std::string authority;  // host:port, as the Host header names it
};

std::expected<Endpoint, CliError> parseEndpoint(std::string_view url) {
  const auto bad = [&](std::string_view why) {
    return std::unexpected(CliError::usage("error: --to " + std::string(url) + ": " + std::string(why)));
  };
  constexpr std::string_view scheme = "http://";
  if (!url.starts_with(scheme)) return bad("expected http://HOST:PORT/push, as the simulator printed it");
  std::string_view rest = url.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  Endpoint endpoint;
  endpoint.target = slash == std::string_view::npos ? "/push" : std::string(rest.substr(slash));
  if (endpoint.target == "/") endpoint.target = "/push";
  const std::size_t colon = authority.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return bad("the address needs a host and a port");
  const std::string_view port = authority.substr(colon + 1);
  int number = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
    return bad("the port must be a number from 1 to 65535");
  }
  for (const char c : endpoint.target) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return bad("the path holds a space or control character");
  }
  endpoint.host = std::string(authority.substr(0, colon));
  endpoint.port = std::string(port);
  endpoint.authority = std::string(authority);
  return endpoint;
}

struct Answer {
  unsigned status = 0;
  std::string body;
  /// What the phone did (the simulator's own header), for an accepted push.
  std::string phone;
  std::string detail;
};

// One request and its answer, all within `timeout`.
std::expected<Answer, std::string> exchange(const Endpoint& endpoint, http::request<http::string_body> request,
                                            std::chrono::milliseconds timeout) {
  boost::asio::io_context context;
  tcp::resolver resolver(context);
  beast::tcp_stream stream(context);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(largestAnswer);
  beast::error_code failure;
  std::string_view failedStep;

  const auto fail = [&](std::string_view step, beast::error_code error) {
    failedStep = step;
    failure = error;
  };
  resolver.async_resolve(endpoint.host, endpoint.port,
                         [&](beast::error_code error, const tcp::resolver::results_type& found) {
                           if (error) return fail("resolve", error);
                           stream.expires_after(timeout);
                           stream.async_connect(found, [&](beast::error_code connectError, const tcp::endpoint&) {
                             if (connectError) return fail("connect", connectError);
                             http::async_write(stream, request, [&](beast::error_code writeError, std::size_t) {
                               if (writeError) return fail("send", writeError);
                               http::async_read(stream, buffer, parser, [&](beast::error_code readError, std::size_t) {
                                 if (readError) return fail("read the answer", readError);
                                 beast::error_code ignored;
                                 stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
                               });
                             });
                           });
                         });
  context.run();
  if (failure) return std::unexpected(std::string(failedStep) + ": " + failure.message());
  const auto& response = parser.get();
  return Answer{response.result_int(), response.body(), std::string(response[std::string(phoneHeader)]),
                std::string(response[std::string(detailHeader)])};
}

// The service's reason, and the simulator's words for it.
std::string describeRefusal(const Answer& answer) {
  platform::JsonDocument document;
  const auto root = document.parse(answer.body);
  const auto reason = root && root->kind() == platform::JsonValue::Kind::object ? root->find("reason") : std::nullopt;
  std::string text = reason && reason->string() ? std::string(*reason->string()) : answer.body;
  if (text.empty()) text = "(no reason given)";
  if (!answer.detail.empty()) text += ": " + answer.detail;
  return text;
}

struct PhoneReport {
  std::string text;
  bool dropped = false;
};

// What the phone did, from the simulator's header: "applied", "ignoredAsOlder: timestamp 50, last 100", ….
PhoneReport describePhone(const std::string& header) {
  platform::JsonDocument document;
  const auto root = document.parse(header);
  if (!root || root->kind() != platform::JsonValue::Kind::object) return {"accepted", false};
  const auto outcome = root->find("outcome");
  PhoneReport report{outcome && outcome->string() ? std::string(*outcome->string()) : "accepted", false};
  report.dropped = report.text == "dropped";
  const auto text = [&](std::string_view key) {
    const auto value = root->find(key);
    return value && value->string() ? std::string(*value->string()) : std::string();
  };
  const auto number = [&](std::string_view key) {
    const auto value = root->find(key);
    return value && value->number() ? unixTimeText(platform::Date::fromUnixSeconds(*value->number())) : std::string();
  };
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

std::expected<std::string, CliError> runPush(const HostedExtension& extension, const PushRequest& request,
                                             const std::optional<std::string>& environmentToken,
                                             std::istream& standardInput) {
  auto endpoint = parseEndpoint(request.url);
  if (!endpoint) return std::unexpected(std::move(endpoint.error()));
  const std::optional<std::string>& token = request.token ? request.token : environmentToken;
  if (!token || token->empty()) {
    return std::unexpected(
        CliError::usage("error: no token: give --token or set BRINDLEX_PUSH_TOKEN to the token the simulator printed"));
  }
  if (request.priority != 5 && request.priority != 10) {
    return std::unexpected(CliError::usage("error: --priority is 5 or 10"));
  }
  // Header values: a line break in the token would start a header of its own.
  for (const char c : *token) {
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7F) {
      return std::unexpected(CliError::usage("error: the token holds a space or control character"));
    }
  }
  auto payload = readActivityData(request.path, standardInput);
  if (!payload) return std::unexpected(std::move(payload.error()));
  // Refused before sending, as the push service would refuse it (413 PayloadTooLarge).
  if (auto fits = checkPushPayloadSize(payload->size()); !fits) return std::unexpected(std::move(fits.error()));

  http::request<http::string_body> post{http::verb::post, endpoint->target, 11};
  post.set(http::field::host, endpoint->authority);
  post.set(http::field::authorization, "Bearer " + *token);
  post.set(http::field::content_type, "application/json");
  post.set("apns-push-type", "liveactivity");
  post.set("apns-topic", liveActivityTopic(extension.appBundleIdentifier()));
  post.set("apns-priority", std::to_string(request.priority));
  post.body() = std::move(*payload);
  post.prepare_payload();

  auto answer = exchange(*endpoint, std::move(post), request.timeout);
  if (!answer) return std::unexpected(CliError::data("error: cannot push to " + request.url + ": " + answer.error()));
  const std::string status = std::to_string(answer->status);
  if (answer->status != 200)
    return std::unexpected(CliError::data("error: " + status + " " + describeRefusal(*answer)));
  const PhoneReport phone = describePhone(answer->phone);
  // Accepted, but the phone could not read it: the data is at fault.
  if (phone.dropped) return std::unexpected(CliError::data("error: 200, but the phone " + phone.text));
  return status + ": " + phone.text + "\n";
}

}  // namespace brindlex::host
