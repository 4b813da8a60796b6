/*
 * Readies the signing key, its ids and the certificates for the push door, from the user's files
 * or newly made. `preparePushCredentials` first checks that options which belong together came
 * together, then settles the key, then the certificates. Each of the two is either given or made
 * on its own, so a given key can go with made certificates. The first failure ends the work with a
 * text for the user, and files written before it stay where they are.
 */
#include "host/simulator/push_credentials_setup.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace brindlex::host {

namespace {

constexpr std::size_t idLength = 10;

std::expected<std::string, std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected("cannot read " + path + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  // A key or certificate is a few KB; anything far larger is not one.
  if (text.str().size() > 1024 * 1024) return std::unexpected(path + " is far larger than a key or certificate");
  return text.str();
}

// Replaces the whole content of `path`, making the file if need be.
std::expected<void, std::string> writeFile(const std::string& path, std::string_view text, mode_t mode) {
  // `O_NOFOLLOW` makes the open fail when the path's last part is a symbolic link, instead of
  // writing to wherever it points. `O_CLOEXEC` keeps the descriptor from programs the process
  // starts.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return std::unexpected("cannot write " + path + ": " + std::strerror(errno));
  std::size_t done = 0;
  // One write may take only part of the text: if 1000 of 1700 bytes go out, the next round starts
  // at byte 1000 with 700 left.
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    // A signal came before anything was written; nothing is lost, so the same part is tried again.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      ::close(fd);
      return std::unexpected("cannot write " + path + ": " + std::strerror(errno));
    }
    done += static_cast<std::size_t>(wrote);
  }
  ::fchmod(fd, mode);
  ::close(fd);
  return {};
}

std::string randomId() {
  // The 36 characters `isId` accepts, so a made id has the same form as a given one. Byte 40 gives
  // index 4, "E".
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[idLength];
  RAND_bytes(bytes, sizeof bytes);
  std::string id;
  for (const unsigned char byte : bytes) id += alphabet[byte % 36];
  return id;
}

bool isId(std::string_view id) {
  if (id.size() != idLength) return false;
  for (const char c : id) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::expected<std::string, std::string> privateDirectory(const std::optional<std::string>& given) {
  if (given) {
    // Only the last part of the path is made, so a missing parent is an error. A folder that is
    // already there is used.
    if (::mkdir(given->c_str(), 0700) != 0 && errno != EEXIST) {
      return std::unexpected("cannot make " + *given + ": " + std::strerror(errno));
    }
    return *given;
  }
  const char* temporary = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. `mkdtemp` replaces the six X's in this very string, which is
  // why it is a writable `std::string` and then the result.
  std::string pattern =
      std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/brindlex-simulator-XXXXXX";
  // A new folder of a name no one can guess, only its owner may enter.
  if (::mkdtemp(pattern.data()) == nullptr) {
    return std::unexpected("cannot make a folder for the push door's files: " + std::string(std::strerror(errno)));
  }
  return pattern;
}

}  // namespace

std::expected<PushCredentials, std::string> preparePushCredentials(const PushCredentialOptions& options) {
  PushCredentials out;
  const bool givenKey = options.keyFile.has_value();
  // Comparing each with `givenKey` accepts all three or none: a key file and key id without a team
  // id end here. Later code relies on this when it reads the ids unchecked.
  if (givenKey != options.keyId.has_value() || givenKey != options.teamId.has_value()) {
    return std::unexpected(std::string("--push-key, --key-id and --team-id go together"));
  }
  if (options.certificateFile.has_value() != options.certificateKeyFile.has_value()) {
    return std::unexpected(std::string("--tls-cert and --tls-key go together"));
  }
  std::optional<std::string> directory;
  // Makes the folder when a file first needs it and remembers it, so the .p8 and ca.pem land in
  // the same one. When the user gave both key and certificate, no folder is made.
  const auto folder = [&]() -> std::expected<std::string, std::string> {
    if (!directory) {
      auto made = privateDirectory(options.directory);
      if (!made) return std::unexpected(made.error());
      directory = *made;
    }
    return *directory;
  };

  if (givenKey) {
    if (!isId(*options.keyId)) return std::unexpected(std::string("--key-id is 10 capital letters and digits"));
    if (!isId(*options.teamId)) return std::unexpected(std::string("--team-id is 10 capital letters and digits"));
    auto pem = readFile(*options.keyFile);
    if (!pem) return std::unexpected(pem.error());
    auto key = ProviderKey::fromPrivatePem(*pem);
    if (!key) return std::unexpected(*options.keyFile + ": " + key.error());
    out.keyId = *options.keyId;
    out.teamId = *options.teamId;
    out.keyFile = *options.keyFile;
    out.keys.push_back(TeamKey{out.keyId, out.teamId, std::move(*key)});
  } else {
    // The key is made and put into PEM before the folder is asked for, so a failure in either
    // leaves nothing on disk.
    auto key = ProviderKey::generate();
    if (!key) return std::unexpected(key.error());
    auto pem = key->privatePem();
    if (!pem) return std::unexpected(pem.error());
    auto where = folder();
    if (!where) return std::unexpected(where.error());
    out.keyId = randomId();
    out.teamId = randomId();
    // The key id is part of the file's name, so it has to be chosen first.
    out.keyFile = *where + "/AuthKey_" + out.keyId + ".p8";
    // A secret: its owner's alone.
    if (auto written = writeFile(out.keyFile, *pem, 0600); !written) return std::unexpected(written.error());
    out.keys.push_back(TeamKey{out.keyId, out.teamId, std::move(*key)});
  }

  // The check above makes sure that the certificate's key file was given as well. Both texts are
  // passed on as read, and `authorityFile` stays empty.
  if (options.certificateFile) {
    auto chain = readFile(*options.certificateFile);
    if (!chain) return std::unexpected(chain.error());
    auto key = readFile(*options.certificateKeyFile);
    if (!key) return std::unexpected(key.error());
    out.certificates.chainPem = std::move(*chain);
    out.certificates.keyPem = std::move(*key);
  } else {
    auto made = makeLocalCertificates();
    if (!made) return std::unexpected(made.error());
    out.certificates = std::move(*made);
    auto where = folder();
    if (!where) return std::unexpected(where.error());
    // Of the made certificates only the authority's PEM goes to disk, readable by others since
    // clients need it; the rest stays in `out.certificates`.
    out.authorityFile = *where + "/ca.pem";
    if (auto written = writeFile(out.authorityFile, out.certificates.authorityPem, 0644); !written) {
      return std::unexpected(written.error());
    }
  }
  return out;
}

}  // namespace brindlex::host
