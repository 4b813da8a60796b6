/*
 * Reads a provider token and decides whether a connection may use it. checkProviderToken takes the
 * token out of the authorization header, has parseProviderToken split and decode it, finds the key
 * by its id and verifies the signature over the text as sent; only then do the issue time and the
 * connection's last change count. Success is stored in the caller's ConnectionTokenState, so the
 * same token sent again on that connection skips everything but the age check. A refusal leaves
 * that state as it was.
 */
#include "host/push/provider_token.hpp"

#include <cctype>

#include "host/push/base64url.hpp"
#include "platform/coder/json_document.hpp"

namespace brindlex::host {

namespace {

using platform::JsonValue;

// Also handed to the JsonDocument. Base64url turns 4 characters into 3 bytes, so a decoded part is
// always smaller than the token it came from.
constexpr std::size_t largestToken = 4096;
constexpr std::size_t signatureSize = 64;

// The document and the `decoded` buffer belong to the caller, so both still exist when the
// returned value is read. parseProviderToken uses the same pair for the header and then the
// claims, so it must copy out what it needs of the header before the second call.
std::expected<JsonValue, std::string> objectPart(platform::JsonDocument& document, std::string_view encoded,
                                                 std::string_view part, std::string& decoded) {
  auto bytes = base64UrlDecode(encoded);
  if (!bytes) return std::unexpected("the " + std::string(part) + " is not base64url");
  decoded = std::move(*bytes);
  auto value = document.parse(decoded);
  if (!value || value->kind() != JsonValue::Kind::object) {
    return std::unexpected("the " + std::string(part) + " is not a JSON object");
  }
  return *value;
}

std::optional<std::string_view> stringMember(JsonValue object, std::string_view key) {
  const auto value = object.find(key);
  if (!value) return std::nullopt;
  return value->string();
}

}  // namespace

// The result is a view into the argument. "Bearer abc" gives "abc"; "Bearer " with nothing after
// it gives nothing, as the text must be longer than the scheme.
std::optional<std::string_view> bearerToken(std::string_view authorization) noexcept {
  constexpr std::string_view scheme = "bearer ";
  if (authorization.size() <= scheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can be.
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(authorization[i]))) != scheme[i]) return std::nullopt;
  }
  return authorization.substr(scheme.size());
}

std::expected<ProviderTokenParts, std::string> parseProviderToken(std::string_view token) {
  if (token.size() > largestToken)
    return std::unexpected("the token is over " + std::to_string(largestToken) + " bytes");
  const std::size_t first = token.find('.');
  // Without a first dot npos is carried over, since npos + 1 would wrap to 0 and search from the
  // start again.
  const std::size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
    return std::unexpected(std::string("a token is three parts joined by dots: header.claims.signature"));
  }
  ProviderTokenParts parts;
  // Kept in its encoded form, because the signature covers those characters and not the decoded
  // JSON. For "aa.bb.cc" this is "aa.bb", without the second dot.
  parts.signedPart = token.substr(0, second);
  platform::JsonDocument document(largestToken);
  std::string decoded;

  auto header = objectPart(document, token.substr(0, first), "header", decoded);
  if (!header) return std::unexpected(std::move(header.error()));
  const auto algorithm = stringMember(*header, "alg");
  // A missing "alg" compares unequal too, so it is refused here, and a token can't choose another
  // algorithm.
  if (algorithm != "ES256") return std::unexpected(std::string("the header's \"alg\" is not \"ES256\""));
  const auto keyId = stringMember(*header, "kid");
  if (!keyId) return std::unexpected(std::string("the header has no \"kid\" (the key id)"));
  parts.keyId = std::string(*keyId);

  // For "aa.bb.cc" the dots are at 2 and 5, so this takes 2 characters from position 3: "bb".
  auto claims = objectPart(document, token.substr(first + 1, second - first - 1), "claims", decoded);
  if (!claims) return std::unexpected(std::move(claims.error()));
  const auto issuer = stringMember(*claims, "iss");
  if (!issuer) return std::unexpected(std::string("the claims have no \"iss\" (the team id)"));
  parts.teamId = std::string(*issuer);
  const auto issued = claims->find("iat");
  if (!issued || !issued->integer()) {
    return std::unexpected(std::string("the claims have no \"iat\" in whole Unix seconds"));
  }
  parts.issuedAt = *issued->integer();

  auto signature = base64UrlDecode(token.substr(second + 1));
  if (!signature || signature->size() != signatureSize) {
    return std::unexpected(std::string("the signature is not 64 bytes of base64url (ES256's r and s)"));
  }
  parts.signature = std::move(*signature);
  return parts;
}

std::expected<void, ServiceRefusal> checkProviderToken(const std::optional<std::string>& authorization,
                                                       const std::vector<TeamKey>& keys,
                                                       ConnectionTokenState& connection, std::int64_t now) {
  const auto refuse = [](ServiceReason reason, std::string detail) {
    return std::unexpected(ServiceRefusal{reason, std::move(detail)});
  };
  if (!authorization) {
    return refuse(ServiceReason::MissingProviderToken, "send authorization: bearer <provider token>");
  }
  const std::optional<std::string_view> token = bearerToken(*authorization);
  if (!token) return refuse(ServiceReason::InvalidProviderToken, "the authorization is not bearer <provider token>");
  // Read so that no claimed time, however far back, overflows the subtraction.
  const auto expired = [&](std::int64_t issuedAt) { return issuedAt < now - providerTokenLifetime; };
  const auto expiredRefusal = [&] {
    return refuse(ServiceReason::ExpiredProviderToken,
                  "the provider token was issued over an hour ago: make a new one");
  };
  // A token once verified on this connection is only checked for its age again.
  if (!connection.token.empty() && *token == connection.token) {
    // Exactly an hour old still passes: with `now` at 10000, a token issued at 6400 is accepted
    // and one issued at 6399 is expired.
    if (expired(connection.issuedAt)) return expiredRefusal();
    return {};
  }
  auto parts = parseProviderToken(*token);
  if (!parts) return refuse(ServiceReason::InvalidProviderToken, std::move(parts.error()));
  const TeamKey* key = nullptr;
  for (const TeamKey& each : keys) {
    // There is no break, so if two keys share an id the last one is used.
    if (each.keyId == parts->keyId) key = &each;
  }
  if (key == nullptr) return refuse(ServiceReason::InvalidProviderToken, "the token's key id is not a key of the team");
  if (parts->teamId != key->teamId) {
    return refuse(ServiceReason::InvalidProviderToken, "the token's team id is not the key's team");
  }
  // Until this holds, the claims are only what the sender wrote. Checking the times afterwards
  // means that an expired answer is given only for a token the key really signed.
  if (!key->key.verify(parts->signedPart, parts->signature)) {
    return refuse(ServiceReason::InvalidProviderToken, "the token's signature is not the key's");
  }
  if (expired(parts->issuedAt)) return expiredRefusal();
  // Else it would outlive its hour by as far ahead as it claims; a clock a little fast is forgiven.
  if (parts->issuedAt > now + providerTokenClockSkew) {
    return refuse(ServiceReason::InvalidProviderToken,
                  "the provider token's iat is more than a minute ahead of the service's clock");
  }
  // A connection's first token has nothing to wait for. After a change at 1000, another is refused
  // at 2199 and accepted at 2200. As the last check, it leaves a faulty new token its own reason,
  // and the old token stays in use.
  if (!connection.token.empty() && now - connection.since < providerTokenUpdateInterval) {
    return refuse(ServiceReason::TooManyProviderTokenUpdates,
                  "this connection changed its provider token less than 20 minutes after the last change");
  }
  connection = ConnectionTokenState{std::string(*token), parts->issuedAt, now};
  return {};
}

}  // namespace brindlex::host
