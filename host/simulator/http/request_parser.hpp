#pragma once

#include <boost/beast/http/basic_parser.hpp>

#include <cstddef>
#include <expected>
#include <optional>
#include <string_view>

#include "host/simulator/http/http_limits.hpp"
#include "host/simulator/http/http_request.hpp"

namespace brindlex::host {

/// Reads one request into an `HttpRequest`, holding it to the limits as the bytes come: past
/// the header's size or field count it stops at once (431), and a body past the limit stops it
/// whatever its framing, a chunked one included (413). Framings that disagree are refused
/// (400): two different Content-Length values, Content-Length with Transfer-Encoding, more
/// than one Transfer-Encoding; a Transfer-Encoding other than chunked is not served (501).
class RequestParser final : public boost::beast::http::basic_parser<true> {
 public:
  /// `bodyLimit`: the largest body any route takes; a route may lower it with `limitBody`
  /// once the header is read.
  RequestParser(const HttpLimits& limits, std::size_t bodyLimit);

  /// After the header: holds the rest of the body to `bytes` (a chunked one included) and
  /// refuses now a declared length past it.
  [[nodiscard]] std::optional<RequestRefusal> limitBody(std::size_t bytes);

  /// Holds the body to `bytes` from the start, for a route known from the request line alone.
  void setBodyLimit(std::size_t bytes) { bodyLimit_ = bytes; }

  /// What to answer for an error the parser stopped with; `received`, the bytes it had not
  /// taken, tells a malformed request line (400) from one naming another version (505).
  [[nodiscard]] RequestRefusal refusalFor(const boost::beast::error_code& error, std::string_view received = {}) const;

  [[nodiscard]] const HttpRequest& request() const noexcept { return request_; }
  [[nodiscard]] HttpRequest take() && { return std::move(request_); }

 private:
  using Field = boost::beast::http::field;
  using Verb = boost::beast::http::verb;
  using StringView = boost::beast::string_view;
  using ErrorCode = boost::beast::error_code;

  void on_request_impl(Verb method, StringView methodText, StringView target, int version, ErrorCode& ec) override;
  void on_response_impl(int code, StringView reason, int version, ErrorCode& ec) override;
  void on_field_impl(Field name, StringView nameText, StringView value, ErrorCode& ec) override;
  void on_header_impl(ErrorCode& ec) override;
  void on_body_init_impl(const boost::optional<std::uint64_t>& length, ErrorCode& ec) override;
  std::size_t on_body_impl(StringView body, ErrorCode& ec) override;
  void on_chunk_header_impl(std::uint64_t size, StringView extensions, ErrorCode& ec) override;
  std::size_t on_chunk_body_impl(std::uint64_t remain, StringView body, ErrorCode& ec) override;
  void on_finish_impl(ErrorCode& ec) override;

  void refuse(RequestRefusal refusal, ErrorCode& ec);

  HttpLimits limits_;
  std::size_t bodyLimit_;
  HttpRequest request_;
  std::size_t fieldCount_ = 0;
  bool sawContentLength_ = false;
  bool sawTransferEncoding_ = false;
  bool unsupportedVersion_ = false;
  // Set when a check of ours stopped the parser; it says more than the parser's error.
  std::optional<RequestRefusal> refusal_;
};

/// Reads a whole request from `bytes` as the server would; the tests' and the fuzzer's way in.
/// Bytes after the request are left alone (the next request on the connection).
[[nodiscard]] std::expected<HttpRequest, RequestRefusal> parseHttpRequest(std::string_view bytes,
                                                                          const HttpLimits& limits);

}  // namespace brindlex::host
