/*
 * Turns raw bytes into an `HttpRequest` by way of Beast's parser, which calls the on_..._impl
 * methods as it recognises each part. Those methods copy the parts into `request_` and stop the
 * parser through their error code when a limit or a framing rule is broken. `refusalFor` then
 * turns the error, together with the flags and any stored refusal, into a status and a message.
 * `parseHttpRequest` drives the whole path over bytes held in memory.
 */
#include "host/simulator/http/request_parser.hpp"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>

#include <string>

namespace brindlex::host {

namespace {

namespace http = boost::beast::http;

std::string_view trimmed(std::string_view text) noexcept {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string bytes(std::size_t count) { return std::to_string(count) + " bytes"; }

// Whether `received` starts with a well-formed request line, "<method> <target> HTTP/<d>.<d>\r\n":
// then a refused version is one not served, not a malformed line.
bool namesAVersion(std::string_view received) noexcept {
  const std::size_t end = received.find("\r\n");
  if (end == std::string_view::npos) return false;
  const std::string_view line = received.substr(0, end);
  const std::size_t first = line.find(' ');
  const std::size_t last = line.rfind(' ');
  // Turns down an empty method, a line with a single space, and an empty target between two
  // spaces.
  if (first == std::string_view::npos || first == 0 || last == first || last == first + 1) return false;
  // `first` and `last` are the outermost spaces, so a third space lands in the target and is
  // caught here.
  if (line.substr(first + 1, last - first - 1).find_first_of(" \t\n") != std::string_view::npos) return false;
  const std::string_view version = line.substr(last + 1);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // "HTTP/2.0" passes with its 8 characters; "HTTP/2" has 6 and counts as malformed.
  return version.size() == 8 && version.starts_with("HTTP/") && digit(version[5]) && version[6] == '.' &&
         digit(version[7]);
}

}  // namespace

RequestParser::RequestParser(const HttpLimits& limits, std::size_t bodyLimit) : limits_(limits), bodyLimit_(bodyLimit) {
  header_limit(static_cast<std::uint32_t>(limits_.headerBytes));
  body_limit(bodyLimit_);
  // Lets one `put` go on from the header into the body; otherwise it would return once the header
  // is done.
  eager(true);
}

std::optional<RequestRefusal> RequestParser::limitBody(std::size_t bytesAllowed) {
  // Stored before the check, so a later 413 from `refusalFor` names this limit and not the one
  // from the constructor.
  bodyLimit_ = bytesAllowed;
  const auto length = content_length();
  // A chunked body declares no length and passes here; `body_limit` below stops it once its data
  // runs over.
  if (length && *length > bytesAllowed) {
    return RequestRefusal{413, "the request's body is over " + bytes(bytesAllowed)};
  }
  body_limit(bytesAllowed);
  return std::nullopt;
}

// The error code serves only to stop the parser; the answer itself waits in `refusal_`, which
// `refusalFor` looks at first.
void RequestParser::refuse(RequestRefusal refusal, ErrorCode& ec) {
  refusal_ = std::move(refusal);
  ec = http::error::bad_value;
}

// The order of the checks matters: a stored refusal wins over the parser's code, and a full buffer
// after the header must be caught before the 431 case, which takes the same error.
RequestRefusal RequestParser::refusalFor(const ErrorCode& error, std::string_view received) const {
  if (refusal_) return *refusal_;
  // The read buffer holds a header and a little more: past the header, only an overlong
  // chunk size line or trailer fills it.
  if (error == http::error::buffer_overflow && is_header_done()) {
    return RequestRefusal{400, "the request's chunked body has a chunk size line or trailer that is too long"};
  }
  if (error == http::error::header_limit || error == http::error::buffer_overflow) {
    return RequestRefusal{431, "the request's header is over " + bytes(limits_.headerBytes)};
  }
  if (error == http::error::body_limit) {
    return RequestRefusal{413, "the request's body is over " + bytes(bodyLimit_)};
  }
  // The parser's own framing checks, told apart by what the request had given before.
  if (error == http::error::multiple_content_length) {
    return RequestRefusal{400, "the request gives Content-Length values that differ"};
  }
  if (error == http::error::bad_content_length) {
    // Reached when Transfer-Encoding came first and Content-Length after it; the
    // bad_transfer_encoding case below covers the other order.
    if (sawTransferEncoding_) return RequestRefusal{400, "the request gives both Content-Length and Transfer-Encoding"};
    return RequestRefusal{400, "the request's Content-Length is malformed"};
  }
  if (error == http::error::bad_transfer_encoding) {
    if (sawContentLength_) return RequestRefusal{400, "the request gives both Content-Length and Transfer-Encoding"};
    return RequestRefusal{400, "the request gives Transfer-Encoding more than once"};
  }
  if (error == http::error::partial_message || error == http::error::need_more) {
    return RequestRefusal{400, "the request ended before its end"};
  }
  // The parser says "bad version" of any request line it can't read (a bare line feed, a space
  // in the target); only a well-formed line naming another version is 505.
  if (error == http::error::bad_version && (unsupportedVersion_ || namesAVersion(received))) {
    return RequestRefusal{505, "only HTTP/1.0 and HTTP/1.1 are served"};
  }
  if (error == http::error::bad_version || error == http::error::bad_line_ending) {
    return RequestRefusal{400, "the request line is malformed"};
  }
  return RequestRefusal{400, "the request is not well-formed HTTP/1.1"};
}

void RequestParser::on_request_impl(Verb, StringView methodText, StringView target, int version, ErrorCode& ec) {
  // The version arrives as major * 10 + minor, so 10 and 11 are HTTP/1.0 and HTTP/1.1.
  if (version != 10 && version != 11) {
    unsupportedVersion_ = true;
    ec = http::error::bad_version;
    return;
  }
  // Copied, because the views point into the caller's buffer, which need not outlive the call.
  request_.method.assign(methodText.data(), methodText.size());
  request_.target.assign(target.data(), target.size());
}

// Pure virtual in the base class, so it must exist; a parser of requests has no status line to
// report.
void RequestParser::on_response_impl(int, StringView, int, ErrorCode& ec) { ec = http::error::bad_value; }

void RequestParser::on_field_impl(Field name, StringView nameText, StringView value, ErrorCode& ec) {
  // Counts before comparing: with a limit of 64, the 65th field is refused.
  if (++fieldCount_ > limits_.headerFields) {
    return refuse({431, "the request has more than " + std::to_string(limits_.headerFields) + " header fields"}, ec);
  }
  if (name == Field::content_length) {
    if (sawTransferEncoding_) return refuse({400, "the request gives both Content-Length and Transfer-Encoding"}, ec);
    sawContentLength_ = true;
  } else if (name == Field::transfer_encoding) {
    if (sawContentLength_) return refuse({400, "the request gives both Content-Length and Transfer-Encoding"}, ec);
    if (sawTransferEncoding_) return refuse({400, "the request gives Transfer-Encoding more than once"}, ec);
    sawTransferEncoding_ = true;
    // Any other coding, or chunked applied twice, would leave the body's end unclear.
    const std::string_view coding(value.data(), value.size());
    // "Chunked" passes in any case, while "gzip, chunked" is compared as a whole and gets 501.
    if (!equalsIgnoringCase(trimmed(coding), "chunked")) {
      return refuse({501, "a request's only Transfer-Encoding served is chunked"}, ec);
    }
  }
  // Reached only by fields that passed the checks above, repeats included.
  request_.fields.emplace_back(std::string(nameText.data(), nameText.size()), std::string(value.data(), value.size()));
}

void RequestParser::on_header_impl(ErrorCode&) {}

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& length, ErrorCode&) {
  // Reserves only for a length within the limit, so a huge declared length can't claim memory
  // ahead of its bytes.
  if (length && *length <= bodyLimit_) request_.body.reserve(static_cast<std::size_t>(*length));
}

std::size_t RequestParser::on_body_impl(StringView body, ErrorCode&) {
  request_.body.append(body.data(), body.size());
  // Tells the parser that all the bytes were taken; a smaller count would have it offer the rest
  // again.
  return body.size();
}

void RequestParser::on_chunk_header_impl(std::uint64_t, StringView, ErrorCode&) {}

// Receives chunk data without the size lines, so chunks "abc" and "de" leave the body "abcde",
// just as an unchunked one would.
std::size_t RequestParser::on_chunk_body_impl(std::uint64_t, StringView body, ErrorCode&) {
  request_.body.append(body.data(), body.size());
  return body.size();
}

void RequestParser::on_finish_impl(ErrorCode&) {}

std::expected<HttpRequest, RequestRefusal> parseHttpRequest(std::string_view input, const HttpLimits& limits) {
  RequestParser parser(limits, limits.bodyBytes);
  boost::beast::error_code error;
  while (!parser.is_done()) {
    const std::size_t used = parser.put(boost::asio::buffer(input.data(), input.size()), error);
    // Keeps `input` at the first byte not taken, which is what `refusalFor` needs: after a bad
    // request line it still starts with that line.
    input.remove_prefix(used);
    if (error) break;
    // No progress and no error would repeat the same call forever, so it counts as input that ran
    // out.
    if (used == 0 && !parser.is_done()) {
      error = http::error::need_more;
      break;
    }
  }
  if (error) {
    // No more bytes will come here, so wanting more means the request was cut short.
    if (error == http::error::need_more) error = http::error::partial_message;
    return std::unexpected(parser.refusalFor(error, input));
  }
  return std::move(parser).take();
}

}  // namespace brindlex::host
