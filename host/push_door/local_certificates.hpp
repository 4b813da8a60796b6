#pragma once

#include <expected>
#include <string>

namespace brindlex::host {

/// The door's TLS identity, as PEM text: its certificate chain and private key, and the
/// authority a client must trust for it.
struct DoorCertificates {
  /// The certificate authority's certificate, for the user to point a client at.
  std::string authorityPem;
  /// The server's certificate (for localhost and 127.0.0.1), followed by the authority's.
  std::string chainPem;
  std::string keyPem;
};

/// A new local certificate authority, valid for a day, and a server certificate it signs for
/// DNS localhost and IP 127.0.0.1, each with its own P-256 key. Nothing is kept anywhere.
[[nodiscard]] std::expected<DoorCertificates, std::string> makeLocalCertificates();

}  // namespace brindlex::host
