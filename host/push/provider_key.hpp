#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace brindlex::host {

/// A team's P-256 key for provider tokens, held by OpenSSL: a private key signs (a server, or
/// the simulator's own tools) and its public half verifies (the push service).
class ProviderKey {
 public:
  /// A new key pair.
  [[nodiscard]] static std::expected<ProviderKey, std::string> generate();
  /// A PKCS #8 PEM private key (a `.p8` file's text), which must be a P-256 key.
  [[nodiscard]] static std::expected<ProviderKey, std::string> fromPrivatePem(std::string_view pem);

  /// The private key as a PKCS #8 PEM, to be written to a `.p8` file.
  [[nodiscard]] std::expected<std::string, std::string> privatePem() const;

  /// ES256 over `message`: the 64 bytes r‖s a JSON Web Token carries.
  [[nodiscard]] std::expected<std::string, std::string> sign(std::string_view message) const;
  /// Whether `signature` (r‖s, 64 bytes) is this key's ES256 over `message`.
  [[nodiscard]] bool verify(std::string_view message, std::string_view signature) const;

  struct Handle;

 private:
  explicit ProviderKey(std::shared_ptr<Handle> key) : key_(std::move(key)) {}
  std::shared_ptr<Handle> key_;
};

/// A provider token as a server makes one: {"alg":"ES256","kid":<keyId>} and
/// {"iss":<teamId>,"iat":<issuedAt>}, signed with `key`.
[[nodiscard]] std::expected<std::string, std::string> makeProviderToken(const ProviderKey& key, std::string_view keyId,
                                                                        std::string_view teamId, std::int64_t issuedAt);

}  // namespace brindlex::host
