/*
 * Decides from header values alone whether an HTTP request is refused: a check returns the refusal
 * to send, or an empty optional to let the request go on. The peer check settles Host and Origin
 * first; the route check relies on that, since it only asks whether an Origin is there and not
 * what it says. The media type check depends on neither. No state is kept between calls.
 */
#include "host/simulator/request_guard.hpp"

namespace brindlex::host {

namespace {

// The result is a view into `text`, so it lives no longer than the characters it was given.
std::string_view trimmed(std::string_view text) noexcept {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Compares in time that depends on the length only, so the token can't be guessed byte by byte.
bool sameSecret(std::string_view given, std::string_view secret) noexcept {
  // An empty secret matches nothing, not even an empty token, so a server without a token accepts
  // no bearer.
  if (given.size() != secret.size() || secret.empty()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < secret.size(); ++i) {
    // XOR gives 0 only for equal bytes and OR keeps every bit once set, so one differing byte
    // shows at the end without an early exit.
    difference |= static_cast<unsigned char>(given[i] ^ secret[i]);
  }
  return difference == 0;
}

// A token is given when the request carries exactly one Authorization header, of the Bearer
// scheme; whether it is right is another matter.
std::optional<std::string_view> bearerToken(const std::vector<std::string>& authorizations) {
  if (authorizations.size() != 1) return std::nullopt;
  const std::string_view value = trimmed(authorizations.front());
  constexpr std::string_view scheme = "Bearer ";
  // The value is already trimmed, so "Bearer " with nothing after it has shrunk to 6 characters,
  // fewer than the scheme's 7, and counts as no token.
  if (value.size() <= scheme.size() || !equalsIgnoringCase(value.substr(0, scheme.size()), scheme)) {
    return std::nullopt;
  }
  // The view points into the string in `authorizations`, which must outlive the token.
  return trimmed(value.substr(scheme.size()));
}

}  // namespace

std::optional<RequestRefusal> checkRequestPeer(const std::vector<std::string>& hosts,
                                               const std::vector<std::string>& origins, std::string_view authority) {
  const std::string expectedHost(authority);
  if (hosts.size() != 1) return RequestRefusal{403, "refused: the request must carry one Host header, " + expectedHost};
  if (hosts.front() != authority) return RequestRefusal{403, "refused: the Host header must be " + expectedHost};
  const std::string expectedOrigin = "http://" + expectedHost;
  if (origins.size() > 1) return RequestRefusal{403, "refused: the request carries more than one Origin header"};
  // A missing Origin passes here; checkRouteGuard asks for one where it matters.
  if (!origins.empty() && origins.front() != expectedOrigin) {
    return RequestRefusal{403, "refused: the Origin header, when given, must be " + expectedOrigin};
  }
  return std::nullopt;
}

std::optional<RequestRefusal> checkRouteGuard(const HttpRequest& request, RouteGuard guard,
                                              const ServerIdentity& server) {
  if (guard == RouteGuard::reader) return std::nullopt;
  // A browser says where a request comes from; anything but the page itself is refused,
  // whatever else the request carries.
  const std::vector<std::string> fetchSites = request.values("Sec-Fetch-Site");
  if (fetchSites.size() > 1 || (fetchSites.size() == 1 && fetchSites.front() != "same-origin")) {
    return RequestRefusal{403, "refused: a change must come from this server's own page (Sec-Fetch-Site)"};
  }
  const std::vector<std::string> authorizations = request.values("Authorization");
  // Once an Authorization header is present it alone decides: a wrong token gets 401 even beside
  // an Origin that would have been enough.
  if (!authorizations.empty()) {
    const auto token = bearerToken(authorizations);
    if (token && sameSecret(*token, server.token)) return std::nullopt;
    return RequestRefusal{401, "refused: the bearer token is not the one the simulator printed at start"};
  }
  if (guard == RouteGuard::token) {
    return RequestRefusal{401, "refused: this needs Authorization: Bearer <the token the simulator printed at start>"};
  }
  // checkRequestPeer has already refused a foreign Origin.
  if (request.values("Origin").empty()) {
    return RequestRefusal{
        403, "refused: a change must carry the Origin header http://" + server.authority + " or a bearer token"};
  }
  return std::nullopt;
}

std::optional<RequestRefusal> checkContentType(const HttpRequest& request, std::string_view mediaType) {
  const std::string shown(mediaType);
  const RequestRefusal refusal{415, "the request's Content-Type must be " + shown};
  const auto value = request.single("Content-Type");
  if (!value) return refusal;
  std::string_view text = *value;
  const std::size_t semicolon = text.find(';');
  // Without a semicolon `semicolon` is npos, and substr(0, npos) takes the whole text.
  if (!equalsIgnoringCase(trimmed(text.substr(0, semicolon)), mediaType)) return refusal;
  if (semicolon == std::string_view::npos) return std::nullopt;
  // Everything after the first semicolon is read as one parameter, so "charset=utf-8; x=1" yields
  // the charset "utf-8; x=1" and is refused.
  const std::string_view parameter = trimmed(text.substr(semicolon + 1));
  const std::size_t equals = parameter.find('=');
  if (equals == std::string_view::npos || !equalsIgnoringCase(trimmed(parameter.substr(0, equals)), "charset")) {
    return refusal;
  }
  std::string_view charset = trimmed(parameter.substr(equals + 1));
  // The size test keeps a lone quote, which is both first and last character, from passing as a
  // pair.
  if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"') {
    charset = charset.substr(1, charset.size() - 2);
  }
  if (!equalsIgnoringCase(charset, "utf-8")) return refusal;
  return std::nullopt;
}

}  // namespace brindlex::host
