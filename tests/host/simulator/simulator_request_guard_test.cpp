#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/simulator/request_guard.hpp"

namespace {

using brindlex::host::checkRequestPeer;

struct PeerCase {
  std::vector<std::string> hosts;
  std::vector<std::string> origins;
  std::string refusal;  // empty: let through
};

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
    const std::string context = (testCase.hosts.empty() ? "(no host)" : testCase.hosts.front()) + " / " +
                                (testCase.origins.empty() ? "(no origin)" : testCase.origins.front());
    if (testCase.refusal.empty()) {
      EXPECT_FALSE(refusal.has_value()) << context << ": " << refusal->message;
    } else {
      ASSERT_TRUE(refusal.has_value()) << context;
      EXPECT_EQ(refusal->status, 403) << context;
      EXPECT_EQ(refusal->message, testCase.refusal) << context;
    }
  }
}

}  // namespace
