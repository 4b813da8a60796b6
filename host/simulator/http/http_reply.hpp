#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlex::host {

/// One answer to a request.
struct HttpReply {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  /// Further header fields ("Retry-After", "Allow"); the server adds its own to every answer.
  std::vector<std::pair<std::string, std::string>> headers;

  /// A plain-text answer: `message` and a line break.
  [[nodiscard]] static HttpReply text(int status, std::string_view message);
  /// `this` with one more header field.
  [[nodiscard]] HttpReply with(std::string name, std::string value) &&;
};

/// The reply on the wire, with the header fields every answer of this server carries
/// (nosniff, no-store, no framing, no referrer, same-origin resources), its length, and
/// whether the connection stays open.
[[nodiscard]] std::string serializeReply(const HttpReply& reply, bool keepAlive);

/// "Not Found" for 404; "Unknown" for a status this server never sends.
[[nodiscard]] std::string_view reasonPhrase(int status) noexcept;

}  // namespace brindlex::host
