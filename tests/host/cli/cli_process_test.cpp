// The built executable as a shell runs it: exit status and the two output streams.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_test_support.hpp"

namespace brindlex::host {
namespace {

struct ProcessRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `shellArguments` is pasted into a shell command line after the executable: quote it there.
ProcessRun runExecutable(const std::string& shellArguments, const std::string& input = "") {
  testing_support::TemporaryFolder folder;
  const auto in = folder.path() / "in";
  const auto out = folder.path() / "out";
  const auto err = folder.path() / "err";
  std::ofstream(in) << input;
  const std::string command = std::string("'") + BRINDLEX_HOST_EXECUTABLE + "' " + shellArguments + " <'" +
                              in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  ProcessRun result;
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = readFile(out);
  result.err = readFile(err);
  return result;
}

TEST(CliProcess, ExitStatusAndStreams) {
  const ProcessRun help = runExecutable("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage:"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const ProcessRun unknown = runExecutable("render --nope");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_TRUE(unknown.err.starts_with("error: ")) << unknown.err;

  const ProcessRun decoded = runExecutable("decode -", R"({"aps":{"content-state":{"phase":"paused"}}})");
  EXPECT_EQ(decoded.exitCode, 1);
  EXPECT_EQ(decoded.out, "");
  EXPECT_EQ(decoded.err, "error: keyNotFound at aps.content-state.elapsed: key not found\n");

  const ProcessRun piped = runExecutable("decode", R"({"phase":"recording","elapsed":0})");
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.out, "{\"phase\":\"recording\",\"elapsed\":0}\n");
}

}  // namespace
}  // namespace brindlex::host
