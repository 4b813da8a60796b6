#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/push/provider_key.hpp"
#include "host/push/service_reason.hpp"

namespace brindlex::host {

/// Why the push service refused a request, with what was wrong in words (the service's answer
/// names only the reason; the simulator says the rest in a header of its own).
struct ServiceRefusal {
  ServiceReason reason = ServiceReason::InternalServerError;
  std::string detail;

  friend bool operator==(const ServiceRefusal&, const ServiceRefusal&) = default;
};

/// A provider token read, not yet verified: its header's key id, its claims, and the signed
/// part with its signature.
struct ProviderTokenParts {
  std::string keyId;
  std::string teamId;
  std::int64_t issuedAt = 0;
  /// "<header>.<claims>", as signed: a view into the token given, valid while it is.
  std::string_view signedPart;
  /// The 64 bytes r‖s.
  std::string signature;
};

/// Reads "<header>.<claims>.<signature>", each base64url: a header {"alg":"ES256","kid":…},
/// claims {"iss":…,"iat":<integer>}, a signature of 64 bytes. The error says which part is
/// wrong and how. Tokens over 4096 bytes are refused unread.
[[nodiscard]] std::expected<ProviderTokenParts, std::string> parseProviderToken(std::string_view token);

/// A team's key as the service knows it.
struct TeamKey {
  /// 10 characters, as the token's "kid".
  std::string keyId;
  /// 10 characters, as the token's "iss".
  std::string teamId;
  ProviderKey key;
};

/// What one connection has told the service of its provider token: the service verifies a
/// token once, and limits how often a connection changes it.
struct ConnectionTokenState {
  std::string token;
  std::int64_t issuedAt = 0;
  /// When the connection began using it, in Unix seconds.
  std::int64_t since = 0;
};

/// A token is refused once it is older than this.
inline constexpr std::int64_t providerTokenLifetime = 3600;
/// How far ahead of the service's clock a token's "iat" may be, for a sender whose clock runs a
/// little fast. Further ahead, a token would outlive its hour by as much as it claims.
inline constexpr std::int64_t providerTokenClockSkew = 60;
/// A connection may change its token at most this often.
inline constexpr std::int64_t providerTokenUpdateInterval = 20 * 60;

/// Checks the authorization header as the service does: 403 MissingProviderToken without one;
/// 403 InvalidProviderToken when it isn't "bearer <token>", the token doesn't read, names an
/// unknown key, another team, isn't signed by the key, or was issued more than a minute after
/// `now` (Unix seconds); 403 ExpiredProviderToken when issued over an hour before `now`;
/// 429 TooManyProviderTokenUpdates when the connection changes its token within 20 minutes of
/// the last change. On success the connection's state holds the token.
[[nodiscard]] std::expected<void, ServiceRefusal> checkProviderToken(const std::optional<std::string>& authorization,
                                                                     const std::vector<TeamKey>& keys,
                                                                     ConnectionTokenState& connection,
                                                                     std::int64_t now);

/// The bearer token of "bearer <token>" (the scheme's name in any case), or nothing.
[[nodiscard]] std::optional<std::string_view> bearerToken(std::string_view authorization) noexcept;

}  // namespace brindlex::host
