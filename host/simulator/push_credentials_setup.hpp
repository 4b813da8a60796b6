#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "host/push/provider_token.hpp"
#include "host/push_door/local_certificates.hpp"

namespace brindlex::host {

/// What `simulate` was told of the keys and certificates its push door uses.
struct PushCredentialOptions {
  /// The team's key, a PKCS #8 .p8 file, with its key id and team id; without one the
  /// simulator makes a key pair and writes the .p8.
  std::optional<std::string> keyFile;
  std::optional<std::string> keyId;
  std::optional<std::string> teamId;
  /// The door's own certificate chain and key (PEM files); without them a local authority
  /// is made at start.
  std::optional<std::string> certificateFile;
  std::optional<std::string> certificateKeyFile;
  /// Where the made files go; without one, a new private folder under the system's temporary one.
  std::optional<std::string> directory;
};

/// The keys and certificates ready for the door, and where the user finds what they need.
struct PushCredentials {
  std::vector<TeamKey> keys;
  std::string keyId;
  std::string teamId;
  /// The .p8 a server signs with: the one given, or the one written.
  std::string keyFile;
  DoorCertificates certificates;
  /// The authority's PEM, for a client to trust; empty when the user gave their own certificate.
  std::string authorityFile;
};

/// Reads what was given and makes the rest. The made .p8 is written readable by its owner
/// alone, in a folder only its owner may enter. The error names the file or option at fault.
[[nodiscard]] std::expected<PushCredentials, std::string> preparePushCredentials(const PushCredentialOptions& options);

}  // namespace brindlex::host
