/*
 * Sends one HTTP/1.1 POST and waits for the answer, using asynchronous calls on a private
 * `io_context` so that the stream's deadline applies. Resolving, connecting, sending and reading
 * are chained, each started by the handler of the one before. The first failure is recorded with
 * its step's name and ends the chain, and the outcome is examined after `run` returns.
 */
#include "host/cli/http1_push.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <string_view>
#include <utility>

#include "host/push/push_answer.hpp"
#include "host/push/push_request.hpp"

namespace brindlex::host {

namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// An answer bigger than this is no push service's.
constexpr std::size_t largestAnswer = 64 * 1024;

}  // namespace

std::expected<ServiceAnswer, std::string> postOverHttp1(const Http1Endpoint& endpoint,
                                                        const std::vector<HeaderField>& headers, std::string body,
                                                        std::chrono::milliseconds timeout) {
  http::request<http::string_body> request{http::verb::post, endpoint.target, 11};
  request.set(http::field::host, endpoint.authority);
  request.set(http::field::content_type, "application/json");
  // `set` replaces a field of the same name, so a header from the caller overrides the host or
  // content type set above.
  for (const HeaderField& field : headers) request.set(field.name, field.value);
  request.body() = std::move(body);
  // Derives Content-Length from the body, so it must come after the body is in place.
  request.prepare_payload();

  boost::asio::io_context context;
  tcp::resolver resolver(context);
  beast::tcp_stream stream(context);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // A body over the limit makes the read fail, so it is reported under "read the answer".
  parser.body_limit(largestAnswer);
  beast::error_code failure;
  // A view is enough because each step name is a string literal.
  std::string_view failedStep;

  // Returns without starting another operation, which leaves the context with no work and lets
  // `run` return.
  const auto fail = [&](std::string_view step, beast::error_code error) {
    failedStep = step;
    failure = error;
  };
  resolver.async_resolve(endpoint.host, endpoint.port,
                         [&](beast::error_code error, const tcp::resolver::results_type& found) {
                           if (error) return fail("resolve", error);
                           // Set once for connecting, sending and reading together; a slow connect
                           // leaves less time for the answer.
                           stream.expires_after(timeout);
                           stream.async_connect(found, [&](beast::error_code connectError, const tcp::endpoint&) {
                             if (connectError) return fail("connect", connectError);
                             http::async_write(stream, request, [&](beast::error_code writeError, std::size_t) {
                               if (writeError) return fail("send", writeError);
                               http::async_read(stream, buffer, parser, [&](beast::error_code readError, std::size_t) {
                                 if (readError) return fail("read the answer", readError);
                                 // The answer is complete by now, so an error in closing the
                                 // connection doesn't count as a failed push.
                                 beast::error_code ignored;
                                 stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
                               });
                             });
                           });
                         });
  // The handlers run inside this call, on this thread, so the locals they capture by reference
  // outlive them.
  context.run();
  if (failure) return std::unexpected(std::string(failedStep) + ": " + failure.message());
  const auto& response = parser.get();
  // An HTTP error status is still an answer, returned for the caller to judge. A header the
  // service didn't send reads as an empty string.
  return ServiceAnswer{response.result_int(), response.body(), std::string(response[std::string(phoneHeader)]),
                       std::string(response[std::string(detailHeader)])};
}

}  // namespace brindlex::host
