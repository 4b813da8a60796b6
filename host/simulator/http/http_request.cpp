/*
 * Looks up header fields and the path in a request already read. Lookups scan the fields in order
 * and compare names without regard to ASCII case.
 */
#include "host/simulator/http/http_request.hpp"

namespace brindlex::host {

namespace {

char lowered(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowered(a[i]) != lowered(b[i])) return false;
  }
  return true;
}

std::vector<std::string> HttpRequest::values(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& [field, value] : fields) {
    if (equalsIgnoringCase(field, name)) out.push_back(value);
  }
  return out;
}

std::optional<std::string> HttpRequest::single(std::string_view name) const {
  std::vector<std::string> found = values(name);
  // A repeated field counts as absent, so a caller never picks one of two conflicting values.
  if (found.size() != 1) return std::nullopt;
  return std::move(found.front());
}

std::string_view HttpRequest::path() const noexcept {
  const std::string_view whole(target);
  // Without a '?', npos takes the whole target. The view points into `target`.
  return whole.substr(0, whole.find('?'));
}

}  // namespace brindlex::host
