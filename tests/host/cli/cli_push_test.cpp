// push: what it refuses before sending anything. Its exchange with a running simulator is
// tested with the simulator's server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_test_support.hpp"

namespace brindlex::host {
namespace {

using testing_support::run;

TEST(CliPush, RefusesWhatCannotBeSentWithTheRightExitCode) {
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
      {"https",
       {"push", "-", "--to", "https://127.0.0.1:1/push", "--token", "t"},
       payload,
       2,
       "error: --to https://127.0.0.1:1/push: expected http://HOST:PORT/push, as the simulator printed it\n"},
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
       "error: --priority is 5 or 10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun result = run(c.arguments, c.input);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
  }
}

TEST(CliPush, SendsNothingOverTheLimitAndNamesAnAddressNoOneAnswers) {
  const std::vector<std::string> arguments{"push", "-", "--to", "http://127.0.0.1:1/push", "--token", "t"};
  const CliRun large = run(arguments, std::string(5000, ' '));
  EXPECT_EQ(large.exitCode, 1);
  EXPECT_NE(large.err.find("4096"), std::string::npos) << large.err;

  // Port 1 on the loopback address: nothing listens there.
  const CliRun unreachable = run(arguments, R"({"aps":{"event":"end","timestamp":1}})");
  EXPECT_EQ(unreachable.exitCode, 1);
  EXPECT_TRUE(unreachable.err.starts_with("error: cannot push to http://127.0.0.1:1/push: connect: "))
      << unreachable.err;
}

}  // namespace
}  // namespace brindlex::host
