// The door on loopback: HTTP/2 over TLS with ALPN h2, trusting the local authority it was
// made with, and h2c with prior knowledge; a client offering no h2 gets no connection.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "host/push_door/http2_exchange.hpp"
#include "host/push_door/push_door.hpp"

namespace brindlex::host {
namespace {

class PushDoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto certificates = makeLocalCertificates();
    ASSERT_TRUE(certificates) << certificates.error();
    authorityFile = ::testing::TempDir() + "door-ca-" + std::to_string(::getpid()) + ".pem";
    std::ofstream(authorityFile) << certificates->authorityPem;
    PushDoor::Options options;
    options.certificates = *certificates;
    options.handlerForConnection = [] {
      auto count = std::make_shared<int>(0);
      return [count](const Http2Request& request) {
        return Http2Response{200, {{"apns-id", "on this connection: " + std::to_string(++*count)}}, request.path};
      };
    };
    auto bound = PushDoor::bind(std::move(options));
    ASSERT_TRUE(bound) << bound.error();
    door = std::move(*bound);
    serving = std::thread([this] { door->serve(); });
  }

  void TearDown() override {
    if (door) door->stop();
    if (serving.joinable()) serving.join();
    std::remove(authorityFile.c_str());
  }

  std::unique_ptr<PushDoor> door;
  std::thread serving;
  std::string authorityFile;
};

TEST_F(PushDoorTest, AnswersOverTlsAndWithoutEachConnectionWithItsOwnHandler) {
  const std::vector<Http2Request> requests{{"POST", "/3/device/aa", {}, "{}", 0}, {"POST", "/b", {}, "", 0}};
  for (const bool tls : {true, false}) {
    SCOPED_TRACE(tls ? "tls" : "h2c");
    const Http2Target target{tls ? "localhost" : "127.0.0.1", std::to_string(tls ? door->tlsPort() : door->plainPort()),
                             tls, authorityFile};
    auto answers = exchangeHttp2(target, requests, std::chrono::seconds(10));
    ASSERT_TRUE(answers) << answers.error();
    ASSERT_EQ(answers->size(), 2U);
    EXPECT_EQ((*answers)[0].body, "/3/device/aa");
    EXPECT_EQ((*answers)[1].body, "/b");
    std::vector<std::string> ids;
    for (const Http2Response& answer : *answers) ids.push_back(answer.headers.at(0).value);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"on this connection: 1", "on this connection: 2"}));
  }
}

TEST_F(PushDoorTest, AClientThatDoesNotTrustTheAuthorityGetsNoConnection) {
  const Http2Target target{"localhost", std::to_string(door->tlsPort()), true, std::nullopt};
  auto answers = exchangeHttp2(target, {{"POST", "/", {}, "", 0}}, std::chrono::seconds(10));
  ASSERT_FALSE(answers);
  EXPECT_TRUE(answers.error().starts_with("TLS: ")) << answers.error();
}

}  // namespace
}  // namespace brindlex::host
