/*
 * Builds replies and turns them into the bytes of an HTTP/1.1 answer. A reply starts from `text`
 * or from plain members, gains header fields through `with`, and is written out by
 * `serializeReply`, which takes the status wording from `reasonPhrase`. The length and the
 * connection field are worked out at that last step, so they match the body as it then stands.
 */
#include "host/simulator/http/http_reply.hpp"

namespace brindlex::host {

HttpReply HttpReply::text(int status, std::string_view message) {
  HttpReply reply;
  reply.status = status;
  reply.body.reserve(message.size() + 1);
  reply.body.append(message).append("\n");
  return reply;
}

// Callable only on an rvalue, so calls chain onto `text(...)` and the reply is moved along, not
// copied. A name given twice is sent twice.
HttpReply HttpReply::with(std::string name, std::string value) && {
  headers.emplace_back(std::move(name), std::move(value));
  return std::move(*this);
}

std::string_view reasonPhrase(int status) noexcept {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 410: return "Gone";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

std::string serializeReply(const HttpReply& reply, bool keepAlive) {
  std::string out;
  out.reserve(400 + reply.body.size());
  out.append("HTTP/1.1 ").append(std::to_string(reply.status)).append(" ").append(reasonPhrase(reply.status));
  out.append(
      "\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\nCache-Control: no-store\r\n"
      "X-Frame-Options: DENY\r\nCross-Origin-Resource-Policy: same-origin\r\n");
  // Left out only for a 1xx status with an empty body, such as 100.
  if (!reply.body.empty() || reply.status >= 200) out.append("Content-Type: ").append(reply.contentType).append("\r\n");
  for (const auto& [name, value] : reply.headers) out.append(name).append(": ").append(value).append("\r\n");
  // Counted in bytes, the line break from `text` included: "no" gives 3.
  out.append("Content-Length: ").append(std::to_string(reply.body.size())).append("\r\n");
  // Both forms end with the blank line that closes the header, so nothing but the body may follow.
  out.append(keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n");
  out.append(reply.body);
  return out;
}

}  // namespace brindlex::host
