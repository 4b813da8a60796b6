// Arbitrary bytes as a provider token: reading never crashes, what reads has the parts it
// promises, and checking it against a team's key never lets a token through that the key did
// not sign; a token the key signs, with the fuzzed key id and team, passes exactly when they are the team's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.hpp"
#include "host/push/base64url.hpp"
#include "host/push/provider_key.hpp"
#include "host/push/provider_token.hpp"

namespace {

using namespace brindlex::host;

constexpr std::int64_t now = 1767081600;

const std::vector<TeamKey>& keys() {
  static const std::vector<TeamKey> team{{"KEY1234567", "TEAM123456", ProviderKey::generate().value()}};
  return team;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  const auto parts = parseProviderToken(text);
  if (parts) {
    fuzz::check(parts->signature.size() == 64, "a token read has a 64-byte signature");
    fuzz::check(text.starts_with(parts->signedPart), "the signed part is the token's start");
  }
  ConnectionTokenState connection;
  const auto checked = checkProviderToken("bearer " + std::string(text), keys(), connection, now);
  // No one but the key signs: bytes the fuzzer made can't carry its signature.
  fuzz::check(!checked, "a fuzzed token passes the team's key", text);

  // The fuzzed bytes as the ids of a token the key really signs.
  const std::size_t half = text.size() / 2;
  const std::string keyId(text.substr(0, std::min<std::size_t>(half, 32)));
  const std::string teamId(text.substr(half, std::min<std::size_t>(text.size() - half, 32)));
  auto signedToken = makeProviderToken(keys().front().key, base64UrlEncode(keyId).substr(0, 10),
                                       base64UrlEncode(teamId).substr(0, 10), now);
  if (signedToken) {
    ConnectionTokenState fresh;
    const bool passes = checkProviderToken("bearer " + *signedToken, keys(), fresh, now).has_value();
    const bool theTeams =
        base64UrlEncode(keyId).substr(0, 10) == "KEY1234567" && base64UrlEncode(teamId).substr(0, 10) == "TEAM123456";
    fuzz::check(passes == theTeams, "a signed token passes exactly when it names the team's key and team");
  }
  return 0;
}
