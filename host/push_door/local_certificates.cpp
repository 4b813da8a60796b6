/*
 * Makes a short-lived certificate authority and a server certificate signed by it, both in memory
 * with OpenSSL, and returns them as PEM text. Each has its own P-256 key; the authority is made
 * first because the server certificate takes its issuer name, key identifier and signature from
 * it. The authority's private key is not in the result and is freed on return, so nothing more can
 * be signed under it later.
 */
#include "host/push_door/local_certificates.hpp"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace brindlex::host {

namespace {

struct Free {
  void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
  void operator()(X509* certificate) const noexcept { X509_free(certificate); }
  void operator()(BIO* bio) const noexcept { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Certificate = std::unique_ptr<X509, Free>;
using Bio = std::unique_ptr<BIO, Free>;

// Counted from the moment of making; a process that runs longer than a day needs a new pair.
constexpr long validSeconds = 24L * 3600;

bool extend(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) return false;
  // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

Certificate makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey) {
  Certificate certificate(X509_new());
  if (!certificate) return nullptr;
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // Clears the top bit, 0xF3 becoming 0x73, so that the positive number fits in 16 bytes of DER
  // with no leading zero byte.
  serial[0] &= 0x7F;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  ASN1_INTEGER* asn1 = BN_to_ASN1_INTEGER(number, nullptr);
  BN_free(number);
  X509_set_serialNumber(certificate.get(), asn1);
  ASN1_INTEGER_free(asn1);
  // The field counts from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(certificate.get(), 2);
  // Starts an hour back, so a client whose clock runs a little slow does not find the certificate
  // not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), validSeconds);
  X509_set_pubkey(certificate.get(), key);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Brindlex simulator"), -1,
                             -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509* signer = issuer != nullptr ? issuer : certificate.get();
  X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
  const bool authority = issuer == nullptr;
  // Runs after the public key is set, since the subject key identifier is a hash of it, and before
  // signing, since the signature covers the extensions. The pathlen of 0 lets the authority sign
  // server certificates but no further authorities. Clients match the host against the alternative
  // names, so a door reached by another name or address fails that check.
  const bool extended =
      authority ? extend(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
                      extend(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                      extend(certificate.get(), signer, NID_subject_key_identifier, "hash")
                : extend(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
                      extend(certificate.get(), signer, NID_key_usage, "critical,digitalSignature") &&
                      extend(certificate.get(), signer, NID_ext_key_usage, "serverAuth") &&
                      extend(certificate.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") &&
                      extend(certificate.get(), signer, NID_authority_key_identifier, "keyid");
  if (!extended || X509_sign(certificate.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) == 0) {
    return nullptr;
  }
  return certificate;
}

std::string pem(X509* certificate) {
  const Bio bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(bio.get(), certificate);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

std::string pem(EVP_PKEY* key) {
  const Bio bio(BIO_new(BIO_s_mem()));
  // No cipher and no passphrase: the key is written unencrypted, so its text must be kept private.
  PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

std::expected<DoorCertificates, std::string> makeLocalCertificates() {
  const Key authorityKey(EVP_EC_gen("P-256"));
  const Key serverKey(EVP_EC_gen("P-256"));
  if (!authorityKey || !serverKey) return std::unexpected(std::string("cannot make the door's keys"));
  const Certificate authority =
      makeCertificate(authorityKey.get(), "Brindlex simulator local authority", nullptr, nullptr);
  if (!authority) return std::unexpected(std::string("cannot make the local certificate authority"));
  const Certificate server = makeCertificate(serverKey.get(), "localhost", authority.get(), authorityKey.get());
  if (!server) return std::unexpected(std::string("cannot make the door's certificate"));
  DoorCertificates out;
  out.authorityPem = pem(authority.get());
  // The server's own certificate must come first in a chain; its issuer follows.
  out.chainPem = pem(server.get()) + out.authorityPem;
  out.keyPem = pem(serverKey.get());
  return out;
}

}  // namespace brindlex::host
