#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlex::host {

/// Why a request is refused: the status to answer with and a short plain-text reason, which
/// never repeats what the request sent.
struct RequestRefusal {
  int status = 400;
  std::string message;
};

/// One request as it arrived: nothing in it has been checked beyond its framing.
struct HttpRequest {
  /// "GET", "POST", as sent.
  std::string method;
  /// The request target as sent: "/action", "/events?x=1".
  std::string target;
  /// Header fields in order, names as sent; repeats kept.
  std::vector<std::pair<std::string, std::string>> fields;
  std::string body;

  /// The values of the fields named `name` (any case), in order.
  [[nodiscard]] std::vector<std::string> values(std::string_view name) const;
  /// The value of the only field named `name`; nothing when it is missing or repeated.
  [[nodiscard]] std::optional<std::string> single(std::string_view name) const;
  /// The target without its query string.
  [[nodiscard]] std::string_view path() const noexcept;
};

/// Whether `a` and `b` are equal, ignoring the case of ASCII letters.
[[nodiscard]] bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept;

}  // namespace brindlex::host
