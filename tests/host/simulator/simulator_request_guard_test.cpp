/*
 * Checks which requests the simulator's server lets in, using plain strings and hand-built
 * requests, with no connection opened. One check looks at the Host and Origin headers, one at the
 * proof a route asks for, and one at the type of the body. Each answers with nothing to let the
 * request through, or with a refusal whose status and message are compared word for word. They are
 * called separately here, so nothing in these tests depends on one having run before another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/simulator/request_guard.hpp"

namespace {

using brindlex::host::checkRequestPeer;

// Hosts and origins are lists because a header can be absent or repeated, and the number given
// matters as much as the text.
struct PeerCase {
  std::vector<std::string> hosts;
  std::vector<std::string> origins;
  std::string refusal;  // empty: let through
};

// The match is on the whole text, so a missing port, one digit more (81234) or a trailing space is
// refused. Host must be given exactly once: two copies of the right one fail. Origin may be left
// out, but an empty or "null" one counts as given and fails, as do another scheme, another port
// and a closing slash. Two origins are refused even when the first is right.
TEST(RequestGuard, OnlyItsOwnHostAndOriginGetThrough) {
  const std::vector<PeerCase> cases{
      {{"127.0.0.1:8123"}, {}, ""},
      {{"127.0.0.1:8123"}, {"http://127.0.0.1:8123"}, ""},
      // Another name for the same address: what a rebound DNS name would send.
      {{"localhost:8123"}, {}, "refused: the Host header must be 127.0.0.1:8123"},
      {{"evil.example"}, {}, "refused: the Host header must be 127.0.0.1:8123"},
      {{"127.0.0.1"}, {}, "refused: the Host header must be 127.0.0.1:8123"},
      {{"127.0.0.1:81234"}, {}, "refused: the Host header must be 127.0.0.1:8123"},
      {{"127.0.0.1:8123 "}, {}, "refused: the Host header must be 127.0.0.1:8123"},
      {{}, {}, "refused: the request must carry one Host header, 127.0.0.1:8123"},
      {{"127.0.0.1:8123", "127.0.0.1:8123"}, {}, "refused: the request must carry one Host header, 127.0.0.1:8123"},
      {{"127.0.0.1:8123"},
       {"http://evil.example"},
       "refused: the Origin header, when given, must be http://127.0.0.1:8123"},
      {{"127.0.0.1:8123"}, {"null"}, "refused: the Origin header, when given, must be http://127.0.0.1:8123"},
      {{"127.0.0.1:8123"},
       {"https://127.0.0.1:8123"},
       "refused: the Origin header, when given, must be http://127.0.0.1:8123"},
      {{"127.0.0.1:8123"},
       {"http://127.0.0.1:8124"},
       "refused: the Origin header, when given, must be http://127.0.0.1:8123"},
      {{"127.0.0.1:8123"},
       {"http://127.0.0.1:8123/"},
       "refused: the Origin header, when given, must be http://127.0.0.1:8123"},
      {{"127.0.0.1:8123"}, {""}, "refused: the Origin header, when given, must be http://127.0.0.1:8123"},
      {{"127.0.0.1:8123"},
       {"http://127.0.0.1:8123", "http://evil.example"},
       "refused: the request carries more than one Origin header"},
  };
  for (const PeerCase& testCase : cases) {
    const auto refusal = checkRequestPeer(testCase.hosts, testCase.origins, "127.0.0.1:8123");
    // The rows have no names, so the first host and origin identify them in a failure. Calling
    // front() on an empty list is undefined, hence the test before each.
    const std::string context = (testCase.hosts.empty() ? "(no host)" : testCase.hosts.front()) + " / " +
                                (testCase.origins.empty() ? "(no origin)" : testCase.origins.front());
    if (testCase.refusal.empty()) {
      // The text after << is evaluated only if the expectation fails, and then there is a refusal
      // to read; on a pass the empty optional is not touched.
      EXPECT_FALSE(refusal.has_value()) << context << ": " << refusal->message;
    } else {
      // Must be an ASSERT: the two lines below read through the optional. It also ends the test,
      // so later rows don't run after a failure here.
      ASSERT_TRUE(refusal.has_value()) << context;
      EXPECT_EQ(refusal->status, 403) << context;
      EXPECT_EQ(refusal->message, testCase.refusal) << context;
    }
  }
}

}  // namespace

namespace {

using brindlex::host::checkContentType;
using brindlex::host::checkRouteGuard;
using brindlex::host::HttpRequest;
using brindlex::host::RouteGuard;
using brindlex::host::ServerIdentity;

// Takes a list of pairs rather than a map, so that a test can send the same header twice and names
// keep the case they were written in.
HttpRequest withFields(std::vector<std::pair<std::string, std::string>> fields) {
  HttpRequest request;
  request.method = "POST";
  request.target = "/action";
  request.fields = std::move(fields);
  return request;
}

// A reader route asks for nothing. A pageOrToken route takes either the page's Origin or the
// bearer token, and a token route takes the token alone, so the right Origin doesn't help there.
TEST(RequestGuard, AChangeProvesItComesFromThePageOrATool) {
  const ServerIdentity server{"127.0.0.1:8123", "s3cret-token"};
  const std::string origin = "http://127.0.0.1:8123";
  const std::string noOrigin = "refused: a change must carry the Origin header http://127.0.0.1:8123 or a bearer token";
  const std::string crossSite = "refused: a change must come from this server's own page (Sec-Fetch-Site)";
  const std::string wrongToken = "refused: the bearer token is not the one the simulator printed at start";
  const std::string tokenOnly = "refused: this needs Authorization: Bearer <the token the simulator printed at start>";
  struct Case {
    RouteGuard guard;
    std::vector<std::pair<std::string, std::string>> fields;
    // 403 is for a page that fails to prove itself, 401 for a token that is missing where
    // required, or wrong.
    int status;  // 0: let through
    std::string message;
  };
  // Sec-Fetch-Site may be absent beside the right Origin, but if sent it must be a single
  // same-origin: "none", "same-site" and a repeated header fail. For Authorization, the header's
  // name and the word Bearer match in any case and extra spaces around the token are dropped,
  // while the token itself must match in full, down to the case of its last letter. The header
  // given twice is refused even if both copies are right.
  const std::vector<Case> cases{
      {RouteGuard::reader, {}, 0, ""},
      {RouteGuard::pageOrToken, {{"Origin", origin}}, 0, ""},
      {RouteGuard::pageOrToken, {{"Origin", origin}, {"Sec-Fetch-Site", "same-origin"}}, 0, ""},
      {RouteGuard::pageOrToken, {}, 403, noOrigin},
      {RouteGuard::pageOrToken, {{"Origin", origin}, {"Sec-Fetch-Site", "same-site"}}, 403, crossSite},
      {RouteGuard::pageOrToken, {{"Origin", origin}, {"Sec-Fetch-Site", "none"}}, 403, crossSite},
      {RouteGuard::pageOrToken,
       {{"Origin", origin}, {"Sec-Fetch-Site", "same-origin"}, {"Sec-Fetch-Site", "same-origin"}},
       403,
       crossSite},
      {RouteGuard::pageOrToken, {{"authorization", "bearer s3cret-token"}}, 0, ""},
      {RouteGuard::pageOrToken, {{"Authorization", "Bearer  s3cret-token "}}, 0, ""},
      {RouteGuard::pageOrToken, {{"Authorization", "Bearer s3cret-tokeN"}}, 401, wrongToken},
      {RouteGuard::pageOrToken, {{"Authorization", "Bearer s3cret-toke"}}, 401, wrongToken},
      {RouteGuard::pageOrToken, {{"Authorization", "Bearer"}}, 401, wrongToken},
      {RouteGuard::pageOrToken, {{"Authorization", "s3cret-token"}}, 401, wrongToken},
      // A wrong token is refused even beside the page's Origin: it says it is a tool.
      {RouteGuard::pageOrToken, {{"Origin", origin}, {"Authorization", "Bearer guess"}}, 401, wrongToken},
      {RouteGuard::pageOrToken,
       {{"Authorization", "Bearer s3cret-token"}, {"Authorization", "Bearer s3cret-token"}},
       401,
       wrongToken},
      {RouteGuard::token, {{"Origin", origin}}, 401, tokenOnly},
      {RouteGuard::token, {}, 401, tokenOnly},
      {RouteGuard::token, {{"Authorization", "Bearer s3cret-token"}}, 0, ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The row's index, counted from 0, is all that tells these cases apart in a failure.
    SCOPED_TRACE(i);
    const auto refusal = checkRouteGuard(withFields(cases[i].fields), cases[i].guard, server);
    if (cases[i].status == 0) {
      EXPECT_FALSE(refusal.has_value()) << refusal->message;
    } else {
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(refusal->status, cases[i].status);
      EXPECT_EQ(refusal->message, cases[i].message);
    }
  }
  // No token set: none is right.
  EXPECT_TRUE(checkRouteGuard(withFields({{"Authorization", "Bearer "}}), RouteGuard::token, {"127.0.0.1:8123", ""}));
}

// The media type matches in any case, and the one parameter allowed after it is a charset of
// UTF-8, quoted or not. Another charset, a second parameter or a bare semicolon is refused.
TEST(RequestGuard, TheContentTypeIsMatchedExactly) {
  const std::string form = "application/x-www-form-urlencoded";
  // The row ending in XYZ is there because a comparison of the beginning alone would accept it.
  const std::vector<std::pair<std::string, bool>> cases{
      {"application/x-www-form-urlencoded", true},
      {"Application/X-WWW-Form-URLEncoded", true},
      {"application/x-www-form-urlencoded;charset=UTF-8", true},
      {"application/x-www-form-urlencoded ; charset=\"utf-8\"", true},
      {"application/x-www-form-urlencodedXYZ", false},
      {"application/x-www-form-urlencoded;charset=latin1", false},
      {"application/x-www-form-urlencoded;charset=utf-8;x=y", false},
      {"application/x-www-form-urlencoded;", false},
      {"text/plain", false},
      {"", false},
  };
  for (const auto& [type, accepted] : cases) {
    SCOPED_TRACE(type);
    const auto refusal = checkContentType(withFields({{"Content-Type", type}}), form);
    EXPECT_EQ(!refusal.has_value(), accepted);
    // Runs for any refusal, expected or not, so a row that is wrongly refused also shows the
    // status and message it got.
    if (refusal) {
      EXPECT_EQ(refusal->status, 415);
      EXPECT_EQ(refusal->message, "the request's Content-Type must be application/x-www-form-urlencoded");
    }
  }
  // The header has to be there exactly once: none is refused, and so are two that agree.
  EXPECT_TRUE(checkContentType(withFields({}), form).has_value());
  EXPECT_TRUE(checkContentType(withFields({{"Content-Type", form}, {"Content-Type", form}}), form).has_value());
}

}  // namespace
