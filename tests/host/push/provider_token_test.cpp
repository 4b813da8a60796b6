// Provider tokens as the push service checks them: ES256 signatures verified with OpenSSL,
// the key id and team, the token's age and how often a connection changes it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/push/base64url.hpp"
#include "host/push/provider_key.hpp"
#include "host/push/provider_token.hpp"

namespace brindlex::host {
namespace {

constexpr std::int64_t now = 1767081600;

class ProviderTokenTest : public ::testing::Test {
 protected:
  static std::string token(const ProviderKey& key, std::string_view keyId, std::string_view teamId,
                           std::int64_t issuedAt = now) {
    auto made = makeProviderToken(key, keyId, teamId, issuedAt);
    EXPECT_TRUE(made) << made.error();
    return "bearer " + made.value_or("");
  }

  // "accepted", or the reason's name, on a fresh connection.
  std::string verdict(const std::optional<std::string>& authorization, std::int64_t at = now) {
    ConnectionTokenState connection;
    const auto checked = checkProviderToken(authorization, keys, connection, at);
    return checked ? "accepted" : std::string(name(checked.error().reason));
  }

  ProviderKey teamKey = ProviderKey::generate().value();
  ProviderKey otherKey = ProviderKey::generate().value();
  std::vector<TeamKey> keys{{"KEY1234567", "TEAM123456", teamKey}};
};

TEST_F(ProviderTokenTest, EachFaultHasItsOwnReason) {
  const std::string good = token(teamKey, "KEY1234567", "TEAM123456");
  std::string tampered = good;
  tampered[tampered.size() - 5] = tampered[tampered.size() - 5] == 'A' ? 'B' : 'A';
  struct Case {
    std::string name;
    std::optional<std::string> authorization;
    std::string verdict;
    std::int64_t at = now;
  };
  const std::vector<Case> cases{
      {"signed by the team's key", good, "accepted"},
      {"an hour old", good, "accepted", now + 3600},
      {"over an hour old", good, "ExpiredProviderToken", now + 3601},
      {"issued at the earliest time a claim holds", token(teamKey, "KEY1234567", "TEAM123456", INT64_MIN),
       "ExpiredProviderToken"},
      {"issued by a clock a minute fast", token(teamKey, "KEY1234567", "TEAM123456", now + 60), "accepted"},
      {"issued over a minute ahead", token(teamKey, "KEY1234567", "TEAM123456", now + 61), "InvalidProviderToken"},
      {"issued a day ahead, checked an hour on", token(teamKey, "KEY1234567", "TEAM123456", now + 86'400),
       "InvalidProviderToken", now + 3600},
      {"issued at the latest time a claim holds", token(teamKey, "KEY1234567", "TEAM123456", INT64_MAX),
       "InvalidProviderToken"},
      {"none", std::nullopt, "MissingProviderToken"},
      {"not bearer", "Basic " + good.substr(7), "InvalidProviderToken"},
      {"signed by another key", token(otherKey, "KEY1234567", "TEAM123456"), "InvalidProviderToken"},
      {"a signature changed", tampered, "InvalidProviderToken"},
      {"an unknown key id", token(teamKey, "OTHERKEY00", "TEAM123456"), "InvalidProviderToken"},
      {"another team", token(teamKey, "KEY1234567", "OTHERTEAM0"), "InvalidProviderToken"},
      {"not a token", "bearer abc", "InvalidProviderToken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(verdict(c.authorization, c.at), c.verdict);
  }
}

TEST_F(ProviderTokenTest, AConnectionChangesItsTokenAtMostEveryTwentyMinutes) {
  ConnectionTokenState connection;
  const std::string first = token(teamKey, "KEY1234567", "TEAM123456");
  const std::string second = token(teamKey, "KEY1234567", "TEAM123456", now + 60);
  ASSERT_TRUE(checkProviderToken(first, keys, connection, now));
  EXPECT_TRUE(checkProviderToken(first, keys, connection, now + 60)) << "the same token again is no change";
  const auto early = checkProviderToken(second, keys, connection, now + 60);
  ASSERT_FALSE(early);
  EXPECT_EQ(early.error().reason, ServiceReason::TooManyProviderTokenUpdates);
  EXPECT_TRUE(checkProviderToken(first, keys, connection, now + 120)) << "the refused token changed nothing";
  EXPECT_TRUE(checkProviderToken(second, keys, connection, now + 20 * 60));
  EXPECT_EQ(connection.issuedAt, now + 60);
  const auto aged = checkProviderToken(second, keys, connection, now + 60 + 3601);
  ASSERT_FALSE(aged);
  EXPECT_EQ(aged.error().reason, ServiceReason::ExpiredProviderToken) << "a known token still ages";
}

TEST(ProviderTokenParsing, SaysWhichPartIsWrong) {
  const auto part = [](std::string_view json) { return base64UrlEncode(json); };
  const std::string header = part(R"({"alg":"ES256","kid":"KEY1234567"})");
  const std::string claims = part(R"({"iss":"TEAM123456","iat":1767081600})");
  const std::string signature = base64UrlEncode(std::string(64, '\x01'));
  struct Case {
    std::string token;
    std::string error;  // empty: read
  };
  const std::vector<Case> cases{
      {header + "." + claims + "." + signature, ""},
      {header + "." + claims, "a token is three parts joined by dots: header.claims.signature"},
      {header + "." + claims + "." + signature + ".x",
       "a token is three parts joined by dots: header.claims.signature"},
      {"!!." + claims + "." + signature, "the header is not base64url"},
      {part("[1]") + "." + claims + "." + signature, "the header is not a JSON object"},
      {part(R"({"alg":"HS256","kid":"K"})") + "." + claims + "." + signature, "the header's \"alg\" is not \"ES256\""},
      {part(R"({"alg":"ES256"})") + "." + claims + "." + signature, "the header has no \"kid\" (the key id)"},
      {header + "." + part(R"({"iat":1})") + "." + signature, "the claims have no \"iss\" (the team id)"},
      {header + "." + part(R"({"iss":"T","iat":1.5})") + "." + signature,
       "the claims have no \"iat\" in whole Unix seconds"},
      {header + "." + claims + "." + base64UrlEncode("short"),
       "the signature is not 64 bytes of base64url (ES256's r and s)"},
      {std::string(4097, 'a'), "the token is over 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token.substr(0, 80));
    const auto parts = parseProviderToken(c.token);
    EXPECT_EQ(parts ? std::string() : parts.error(), c.error);
  }
  // The parts are views into the token, so the token outlives them.
  const std::string token = header + "." + claims + "." + signature;
  const auto parts = parseProviderToken(token);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->keyId, "KEY1234567");
  EXPECT_EQ(parts->teamId, "TEAM123456");
  EXPECT_EQ(parts->issuedAt, 1767081600);
  EXPECT_EQ(parts->signedPart, header + "." + claims);
}

TEST(ProviderKeys, RoundTripThroughAPkcs8File) {
  const auto key = ProviderKey::generate();
  ASSERT_TRUE(key);
  const auto pem = key->privatePem();
  ASSERT_TRUE(pem);
  EXPECT_TRUE(pem->starts_with("-----BEGIN PRIVATE KEY-----\n"));
  const auto read = ProviderKey::fromPrivatePem(*pem);
  ASSERT_TRUE(read) << read.error();
  const auto signature = read->sign("message");
  ASSERT_TRUE(signature);
  EXPECT_TRUE(key->verify("message", *signature));
  EXPECT_FALSE(key->verify("massage", *signature));
  EXPECT_FALSE(ProviderKey::fromPrivatePem("not a key"));
}

TEST(Base64Url, EncodesWithoutPaddingAndRefusesWhatNoEncodingGives) {
  EXPECT_EQ(base64UrlEncode(""), "");
  EXPECT_EQ(base64UrlEncode("f"), "Zg");
  EXPECT_EQ(base64UrlEncode("fo"), "Zm8");
  EXPECT_EQ(base64UrlEncode("foo"), "Zm9v");
  EXPECT_EQ(base64UrlEncode("\xfb\xff"), "-_8");
  EXPECT_EQ(base64UrlDecode("-_8"), "\xfb\xff");
  EXPECT_EQ(base64UrlDecode("Zm9v"), "foo");
  EXPECT_FALSE(base64UrlDecode("Zg=="));
  EXPECT_FALSE(base64UrlDecode("Z"));
  EXPECT_FALSE(base64UrlDecode("Zh")) << "bits past the last byte must be zero";
  EXPECT_FALSE(base64UrlDecode("Zm+v"));
}

}  // namespace
}  // namespace brindlex::host
