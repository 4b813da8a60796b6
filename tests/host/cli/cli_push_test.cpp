// push: what it refuses before sending anything, and its exchange with a simulator's push
// endpoint over loopback.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_test_support.hpp"
#include "extension/build_settings/build_settings.hpp"
#include "extension/model/activity_json.hpp"
#include "host/push/provider_key.hpp"
#include "host/push/push_payload.hpp"
#include "host/push/push_request.hpp"
#include "host/push_door/push_door.hpp"
#include "host/simulator/event_hub.hpp"
#include "host/simulator/push_door_handler.hpp"
#include "host/simulator/push_route.hpp"
#include "host/simulator/simulator_server.hpp"
#include "tests/host/simulator/serving_server.hpp"

namespace brindlex::host {
namespace {

using testing_support::run;

// A push may start only a Live Activity the hosted bundle has, decoding its data as that
// widget does.
TEST(CliPush, StartsOnlyTheLiveActivitiesTheHostedBundleHas) {
  // Each attributes type the bundle lists is spliced into the same start payload, so a type added
  // to the bundle is covered here with no edit. The fixed title, phase and elapsed have to decode
  // for all of them.
  const HostedExtension& extension = testing_support::brindlexExtension();
  for (const std::string& type : extension.attributesTypes()) {
    const auto start =
        parsePushPayload(R"({"aps":{"event":"start","timestamp":1,"attributes-type":")" + type +
                             R"(","attributes":{"title":"Walk"},"content-state":{"phase":"paused","elapsed":1}}})",
                         extension);
    // An assertion that stops the test, because the next line dereferences the parsed value.
    ASSERT_TRUE(start.has_value()) << type;
    EXPECT_EQ(start->attributes->type, type);
  }
  // Apart from its empty attributes, this differs from the accepted payload only in the type name,
  // and the reason must name the type: it is checked before missing attribute fields could be
  // blamed.
  const auto other = parsePushPayload(
      R"({"aps":{"event":"start","timestamp":1,"attributes-type":"Other","attributes":{},"content-state":{"phase":"paused","elapsed":1}}})",
      extension);
  ASSERT_FALSE(other.has_value());
  EXPECT_EQ(other.error().reason, PushReason::badAttributesType);
}

// Runs a table of bad command lines with a well-formed payload on standard input, so that the
// arguments alone can cause the refusal. Each must exit with 2, print nothing on standard output
// and begin its error with the given text.
TEST(CliPush, RefusesWhatCannotBeSentWithTheRightExitCode) {
  // `err` is compared as a prefix. The "no address" entry stops before the end of its line, while
  // the others include the newline and so pin the whole first line.
  struct Case {
    std::string name;
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
    std::string err;
  };
  const std::string payload = R"({"aps":{"event":"end","timestamp":1}})";
  const std::vector<Case> cases{
      {"no address", {"push", "-"}, payload, 2, "error: --to is required"},
      {"another scheme",
       {"push", "-", "--to", "ftp://127.0.0.1:1/push", "--token", "t"},
       payload,
       2,
       "error: --to ftp://127.0.0.1:1/push: expected https://HOST:PORT/3/device/TOKEN or http://HOST:PORT/push, as "
       "the simulator printed them\n"},
      {"https to /push",
       {"push", "-", "--to", "https://127.0.0.1:1/push", "--token", "t"},
       payload,
       2,
       "error: --to https://127.0.0.1:1/push: over https the path is /3/device/TOKEN\n"},
      {"the door without a key",
       {"push", "-", "--to", "https://localhost:1/3/device/aa"},
       payload,
       2,
       "error: the door takes a provider token: give --push-key, --key-id and --team-id (the simulator prints its "
       "own)\n"},
      {"no port",
       {"push", "-", "--to", "http://127.0.0.1/push", "--token", "t"},
       payload,
       2,
       "error: --to http://127.0.0.1/push: the address needs a host and a port\n"},
      {"port out of range",
       {"push", "-", "--to", "http://127.0.0.1:70000/push", "--token", "t"},
       payload,
       2,
       "error: --to http://127.0.0.1:70000/push: the port must be a number from 1 to 65535\n"},
      {"no token",
       {"push", "-", "--to", "http://127.0.0.1:1/push"},
       payload,
       2,
       "error: no token: give --token or set BRINDLEX_PUSH_TOKEN to the token the simulator printed\n"},
      {"a token that would add a header",
       {"push", "-", "--to", "http://127.0.0.1:1/push", "--token", "a\r\nX: y"},
       payload,
       2,
       "error: the token holds a space or control character\n"},
      {"priority",
       {"push", "-", "--to", "http://127.0.0.1:1/push", "--token", "t", "--priority", "7"},
       payload,
       2,
       "error: --priority is 10, 5 or 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun result = run(c.arguments, c.input);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
  }
}

// Both pushes here have acceptable arguments and fail later, which is why they exit with 1 where a
// bad option exits with 2.
TEST(CliPush, SendsNothingOverTheLimitAndNamesAnAddressNoOneAnswers) {
  const std::vector<std::string> arguments{"push", "-", "--to", "http://127.0.0.1:1/push", "--token", "t"};
  // 5000 spaces are not JSON and nothing answers at the address, yet the error is about size. The
  // length check therefore has to come before both decoding and connecting.
  const CliRun large = run(arguments, std::string(5000, ' '));
  EXPECT_EQ(large.exitCode, 1);
  // The same rule and words as the push service's own reading of a payload.
  EXPECT_EQ(large.err, "error: the push payload is too large: 5000 bytes, more than the 4096 a push may carry\n");

  // Port 1 on the loopback address: nothing listens there.
  const CliRun unreachable = run(arguments, R"({"aps":{"event":"end","timestamp":1}})");
  EXPECT_EQ(unreachable.exitCode, 1);
  // Only the part up to "connect: " is fixed, since the reason after it comes from the operating
  // system and its wording varies.
  EXPECT_TRUE(unreachable.err.starts_with("error: cannot push to http://127.0.0.1:1/push: connect: "))
      << unreachable.err;
}

// A simulator's server with nothing but its push endpoint, on a free loopback port.
class CliPushToASimulator : public ::testing::Test {
 protected:
  // Ties one ledger and one token to a running server: a push sent over loopback changes the same
  // `ledger` the tests then inspect. Routes and system are set before the server starts, so no
  // request can meet a half-configured service.
  void SetUp() override {
    SimulatorServer::Options options;
    options.hub = &hub;
    options.token = token;
    auto service = std::make_shared<PushService>();
    service->ledger = ledger;
    service->topic = liveActivityTopic(hostAppBundleIdentifier());
    service->simulatorToken = token;
    options.routes = pushRoutes(service);
    ledger->setSystem(pushToStartSystem);
    serving.emplace(std::move(options));
    // `*serving` is the server inside the optional, so this asks whether the server itself
    // started, not whether the optional is filled, which `emplace` has just ensured.
    ASSERT_TRUE(*serving) << serving->error();
  }

  // Runs the push command in-process against the fixture's server and returns once it has an
  // answer. `environmentToken` stands in for the environment variable by way of the context, so
  // the test process's real environment is left alone; `extra` goes at the end of the arguments.
  CliRun push(const std::string& payload, std::optional<std::string> environmentToken = std::nullopt,
              std::vector<std::string> extra = {}) {
    std::istringstream input(payload);
    CliContext context;
    // The context only points at the stream, so `input` has to live until `runCli` returns.
    context.standardInput = &input;
    context.pushToken = std::move(environmentToken);
    // The origin is read from the running server because its port is picked at start and differs
    // between runs.
    std::vector<std::string> arguments{"push", "-", "--to", serving->get()->origin() + "/push"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return runCli(testing_support::brindlexExtension(), arguments, context);
  }

  // The refused push below uses 64 characters as well, so it fails for the value of its token and
  // not for its length.
  const std::string token = std::string(64, 'c');
  // The clock gives the same time at every call, so results don't depend on when the tests run.
  std::shared_ptr<ActivityLedger> ledger = std::make_shared<ActivityLedger>(
      testing_support::brindlexExtension(), [] { return platform::Date::fromUnixSeconds(1767081600); });
  // The server holds a raw pointer to the hub. Members are destroyed in reverse order, so keeping
  // `hub` declared above `serving` makes it outlive the server.
  EventHub hub;
  std::optional<testing::ServingServer> serving;
};

// The pushes share one ledger and depend on their order: the start at 100 sets the time that the
// update at 50 is compared with, and the activity must still be running when the last push ends
// it.
TEST_F(CliPushToASimulator, SaysHowEachPushWasAnswered) {
  const std::string start =
      R"({"aps":{"event":"start","timestamp":100,"attributes-type":"RecordingActivityAttributes",)"
      R"("attributes":{"title":"Walk"},"content-state":{"phase":"recording","elapsed":0}}})";
  const CliRun started = push(start, token);
  EXPECT_EQ(started.exitCode, 0) << started.err;
  EXPECT_EQ(started.out, "200: applied\n");
  ASSERT_TRUE(ledger->record().has_value());
  EXPECT_EQ(ledger->record()->attributes.title, "Walk");

  // --token wins over the environment's.
  const CliRun older =
      push(R"({"aps":{"event":"update","timestamp":50,"content-state":{"phase":"paused","elapsed":1}}})", "wrong",
           {"--token", token, "--priority", "5"});
  // A push ignored as older is still a success: exit code 0, with the explanation on standard
  // output.
  EXPECT_EQ(older.exitCode, 0) << older.err;
  EXPECT_EQ(older.out,
            "200: ignoredAsOlder: timestamp 50 (1970-01-01 00:00:50 UTC) is before the last applied, 100 (1970-01-01 "
            "00:01:40 UTC)\n");

  // 150 is later than 100, so this update can't be dropped as old and gets as far as decoding,
  // where the missing `elapsed` stops it. The exit code is 1 although the HTTP status is 200, so a
  // script notices that the phone showed nothing new.
  const CliRun undecodable =
      push(R"({"aps":{"event":"update","timestamp":150,"content-state":{"phase":"paused"}}})", token);
  EXPECT_EQ(undecodable.exitCode, 1);
  EXPECT_EQ(undecodable.out, "");
  EXPECT_EQ(undecodable.err,
            "error: 200, but the phone dropped: keyNotFound at aps.content-state.elapsed: key not found\n");

  const CliRun refused = push(R"({"aps":{"event":"end","timestamp":200}})", std::string(64, 'd'));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "error: 403 InvalidProviderToken: the bearer token is not the one the simulator printed\n");
  // The refused end must leave the activity running. The same payload with the right token ends it
  // just below, so the token alone made the difference.
  EXPECT_EQ(ledger->record()->life, ActivityLife::active);

  const CliRun ended = push(R"({"aps":{"event":"end","timestamp":200}})", token);
  EXPECT_EQ(ended.out, "200: applied\n");
  EXPECT_EQ(ledger->record()->life, ActivityLife::ended);
}

// The same, through the push door over HTTP/2 with TLS, with a provider token signed from the
// team's .p8 file, as a server's own push code sends it.
class CliPushToTheDoor : public CliPushToASimulator {
 protected:
  // The base set-up comes first because it prepares the ledger. A second service then shares that
  // ledger but knows a team key instead of the simulator's fixed token.
  void SetUp() override {
    CliPushToASimulator::SetUp();
    auto key = ProviderKey::generate();
    ASSERT_TRUE(key);
    // The process id keeps test processes running at the same time from overwriting each other's
    // key and certificate files.
    const std::string base = ::testing::TempDir() + "cli-door-" + std::to_string(::getpid());
    keyFile = base + ".p8";
    authorityFile = base + "-ca.pem";
    // The temporary stream closes at the end of the statement, so the key is fully on disk before
    // a command reads it.
    std::ofstream(keyFile) << key->privatePem().value();
    auto certificates = makeLocalCertificates();
    ASSERT_TRUE(certificates);
    std::ofstream(authorityFile) << certificates->authorityPem;
    auto service = std::make_shared<PushService>();
    service->ledger = ledger;
    service->topic = liveActivityTopic(hostAppBundleIdentifier());
    // These ids must match the ones `pushTo` passes, or every push would be refused.
    service->keys.push_back(TeamKey{"KEY1234567", "TEAM123456", *key});
    PushDoor::Options options;
    options.certificates = *certificates;
    options.handlerForConnection = [service] { return pushDoorHandler(service); };
    auto bound = PushDoor::bind(std::move(options));
    ASSERT_TRUE(bound) << bound.error();
    door = std::move(*bound);
    // Started last, because the thread uses `door` through `this` as soon as it runs.
    serving = std::thread([this] { door->serve(); });
  }

  // The door is stopped before the join, which would otherwise wait for `serve` without end. The
  // join must happen too: destroying a thread that is still joinable terminates the program.
  void TearDown() override {
    door->stop();
    serving.join();
    std::remove(keyFile.c_str());
    std::remove(authorityFile.c_str());
  }

  // Pushes to one device token, signing with the key file and trusting the test's own authority
  // through `--ca`. A caller changes `keyId` to claim a key the team doesn't have.
  CliRun pushTo(const std::string& deviceToken, const std::string& payload, std::string keyId = "KEY1234567") {
    std::istringstream input(payload);
    CliContext context;
    context.standardInput = &input;
    return runCli(
        testing_support::brindlexExtension(),
        {"push", "-", "--to", "https://localhost:" + std::to_string(door->tlsPort()) + "/3/device/" + deviceToken,
         "--ca", authorityFile, "--push-key", keyFile, "--key-id", std::move(keyId), "--team-id", "TEAM123456"},
        context);
  }

  std::unique_ptr<PushDoor> door;
  // Hides the base class's `serving`, which is the plain HTTP server; the inherited `push` still
  // uses that one.
  std::thread serving;
  std::string keyFile;
  std::string authorityFile;
};

TEST_F(CliPushToTheDoor, StartsOnThePushToStartTokenThenUpdatesTheActivitysOwn) {
  const std::string start =
      R"({"aps":{"event":"start","timestamp":100,"attributes-type":"RecordingActivityAttributes",)"
      R"("attributes":{"title":"Door"},"content-state":{"phase":"recording","elapsed":0}}})";
  const std::string toStart = ledger->tokens().pushToStart.value();
  const CliRun started = pushTo(toStart, start);
  EXPECT_EQ(started.exitCode, 0) << started.err;
  EXPECT_EQ(started.out, "200: applied\n");
  // The start gave the activity a token of its own, and later updates are addressed to it.
  const std::string activity = ledger->tokens().activity.value();
  EXPECT_NE(activity, toStart);

  const CliRun updated =
      pushTo(activity, R"({"aps":{"event":"update","timestamp":150,"content-state":{"phase":"paused","elapsed":1}}})");
  EXPECT_EQ(updated.out, "200: applied\n") << updated.err;
  EXPECT_EQ(brindlex::decodeContentState(ledger->record()->state)->phase, brindlex::Phase::paused);

  // The provider token is valid here, so the refusal can only concern the device token.
  const CliRun unknown = pushTo(std::string(64, 'a'), R"({"aps":{"event":"end","timestamp":200}})");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_EQ(unknown.err, "error: 400 BadDeviceToken: the service never issued this token\n");

  // The reverse case: a device token that was issued, with a signature made under an unknown key
  // id.
  const CliRun wrongKey = pushTo(activity, R"({"aps":{"event":"end","timestamp":200}})", "OTHERKEY00");
  EXPECT_EQ(wrongKey.err, "error: 403 InvalidProviderToken: the token's key id is not a key of the team\n");

  std::istringstream none;
  CliContext context;
  context.standardInput = &none;
  const CliRun printed =
      runCli(testing_support::brindlexExtension(),
             {"provider-token", "--push-key", keyFile, "--key-id", "KEY1234567", "--team-id", "TEAM123456"}, context);
  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  // The command ends its output with a newline, which is cut off because it is no part of the
  // token.
  const auto parts = parseProviderToken(printed.out.substr(0, printed.out.size() - 1));
  ASSERT_TRUE(parts) << parts.error();
  EXPECT_EQ(parts->keyId, "KEY1234567");
}

}  // namespace
}  // namespace brindlex::host
