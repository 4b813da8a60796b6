/*
 * Makes, reads and writes P-256 keys with OpenSSL, signs and verifies with them, and builds a
 * signed JSON Web Token. OpenSSL works with DER signatures while the token needs r and s as two
 * fixed-size numbers side by side, so signing converts one way and verifying the other. The token
 * is built by encoding header and claims, signing that exact text and appending the encoded
 * signature. Failures come back as error text, or as false from verification.
 */
#include "host/push/provider_key.hpp"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <array>

#include "host/push/base64url.hpp"

namespace brindlex::host {

// Owns the OpenSSL key and frees it with the last shared pointer to the handle. Copying a handle
// itself would free the key twice. A null key, left by a failed read or generation, is harmless to
// free.
struct ProviderKey::Handle {
  EVP_PKEY* key = nullptr;
  ~Handle() { EVP_PKEY_free(key); }
};

namespace {

// Bytes in each of r and s on P-256, which makes a raw signature 64 bytes.
constexpr std::size_t coordinateSize = 32;

struct BioFree {
  void operator()(BIO* bio) const noexcept { BIO_free(bio); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};
struct SignatureFree {
  void operator()(ECDSA_SIG* signature) const noexcept { ECDSA_SIG_free(signature); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;
using Signature = std::unique_ptr<ECDSA_SIG, SignatureFree>;

// OpenSSL's own words for the last failure, which it keeps per thread.
std::string openSslError(std::string_view what) {
  // This takes the earliest queued error; the rest are then cleared so that they don't turn up in
  // the message of a later failure.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  std::string text(what);
  if (code != 0) {
    std::array<char, 256> buffer{};
    ERR_error_string_n(code, buffer.data(), buffer.size());
    text += ": ";
    text += buffer.data();
  }
  return text;
}

bool isP256(EVP_PKEY* key) {
  // The key type is tested first because the group name asked for below belongs to elliptic curve
  // keys.
  if (EVP_PKEY_get_base_id(key) != EVP_PKEY_EC) return false;
  std::array<char, 64> group{};
  std::size_t length = 0;
  if (EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, group.data(), group.size(), &length) != 1) {
    return false;
  }
  return std::string_view(group.data(), length) == "prime256v1";
}

}  // namespace

std::expected<ProviderKey, std::string> ProviderKey::generate() {
  auto handle = std::make_shared<Handle>();
  handle->key = EVP_EC_gen("P-256");
  if (handle->key == nullptr) return std::unexpected(openSslError("cannot make a P-256 key"));
  return ProviderKey(std::move(handle));
}

std::expected<ProviderKey, std::string> ProviderKey::fromPrivatePem(std::string_view pem) {
  // The BIO reads `pem` in place without copying it, so the view must stay valid until the key has
  // been parsed.
  const Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return std::unexpected(openSslError("cannot read the key"));
  auto handle = std::make_shared<Handle>();
  handle->key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
  if (handle->key == nullptr) return std::unexpected(openSslError("not a PEM private key"));
  // ES256 is defined on this curve alone, and a larger curve's numbers would not fit
  // `coordinateSize`. OpenSSL reported no failure here, so the message is a plain one.
  if (!isP256(handle->key)) return std::unexpected(std::string("not a P-256 (ES256) key"));
  return ProviderKey(std::move(handle));
}

std::expected<std::string, std::string> ProviderKey::privatePem() const {
  const Bio bio(BIO_new(BIO_s_mem()));
  // No cipher is given, so the PEM holds the private key unencrypted.
  if (!bio || PEM_write_bio_PKCS8PrivateKey(bio.get(), key_->key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    return std::unexpected(openSslError("cannot write the key"));
  }
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  // `data` points into the BIO's own memory, so the text is copied out before the BIO is freed on
  // return.
  return std::string(data, static_cast<std::size_t>(size));
}

std::expected<std::string, std::string> ProviderKey::sign(std::string_view message) const {
  const Context context(EVP_MD_CTX_new());
  std::size_t length = 0;
  // The first `EVP_DigestSign`, with a null buffer, only reports the largest size the signature
  // may take.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_->key) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1) {
    return std::unexpected(openSslError("cannot sign"));
  }
  std::string der(length, '\0');
  // This call sets `length` to the bytes really written. A DER signature varies in size, so the
  // parse below goes by `length` and not by `der.size()`.
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(der.data()), &length,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
    return std::unexpected(openSslError("cannot sign"));
  }
  // `d2i_ECDSA_SIG` moves the pointer it is given, hence a separate cursor.
  const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
  const Signature signature(d2i_ECDSA_SIG(nullptr, &cursor, static_cast<long>(length)));
  if (!signature) return std::unexpected(openSslError("cannot read the signature"));
  std::string raw(2 * coordinateSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(raw.data());
  // Each number is padded with leading zeros to 32 bytes: an r of 31 bytes gets one zero, and s
  // still starts at byte 32. The two numbers remain the signature's and are not freed here.
  if (BN_bn2binpad(ECDSA_SIG_get0_r(signature.get()), out, coordinateSize) != coordinateSize ||
      BN_bn2binpad(ECDSA_SIG_get0_s(signature.get()), out + coordinateSize, coordinateSize) != coordinateSize) {
    return std::unexpected(openSslError("cannot write the signature"));
  }
  return raw;
}

bool ProviderKey::verify(std::string_view message, std::string_view signature) const {
  // Must come first, as the code below reads 64 bytes from the view unconditionally.
  if (signature.size() != 2 * coordinateSize) return false;
  const auto* raw = reinterpret_cast<const unsigned char*>(signature.data());
  Signature parsed(ECDSA_SIG_new());
  BIGNUM* r = BN_bin2bn(raw, coordinateSize, nullptr);
  BIGNUM* s = BN_bin2bn(raw + coordinateSize, coordinateSize, nullptr);
  // `ECDSA_SIG_set0` takes over r and s only when it succeeds. It is tested last, so in this
  // branch both still belong to this function and must be freed.
  if (!parsed || r == nullptr || s == nullptr || ECDSA_SIG_set0(parsed.get(), r, s) != 1) {
    BN_free(r);
    BN_free(s);
    ERR_clear_error();
    return false;
  }
  unsigned char* der = nullptr;
  const int length = i2d_ECDSA_SIG(parsed.get(), &der);
  const Context context(EVP_MD_CTX_new());
  // Compared with 1 exactly, because OpenSSL returns 0 for a signature that doesn't match and may
  // return a negative number for other errors.
  const bool good = length > 0 && context &&
                    EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key_->key) == 1 &&
                    EVP_DigestVerify(context.get(), der, static_cast<std::size_t>(length),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
  OPENSSL_free(der);
  // A failed check can leave errors queued, which `openSslError` would otherwise report for some
  // later, unrelated failure.
  ERR_clear_error();
  return good;
}

std::expected<std::string, std::string> makeProviderToken(const ProviderKey& key, std::string_view keyId,
                                                          std::string_view teamId, std::int64_t issuedAt) {
  // The ids are ten letters and digits, so they need no escaping.
  const std::string header = R"({"alg":"ES256","kid":")" + std::string(keyId) + "\"}";
  const std::string claims = R"({"iss":")" + std::string(teamId) + R"(","iat":)" + std::to_string(issuedAt) + "}";
  std::string token = base64UrlEncode(header) + "." + base64UrlEncode(claims);
  // The signature covers the encoded header, the dot and the encoded claims just as they are sent,
  // so `token` must not change after this.
  auto signature = key.sign(token);
  if (!signature) return std::unexpected(std::move(signature.error()));
  // The 64 raw bytes become 86 characters.
  return token + "." + base64UrlEncode(*signature);
}

}  // namespace brindlex::host
