// The built executable as a shell runs it: exit status and the two output streams.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.hpp"
#include "tests/support/build_paths.hpp"

namespace brindlex::host {
namespace {

struct ProcessRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// `shellArguments` is pasted into a shell command line after the executable: quote it there.
ProcessRun runExecutable(const std::string& shellArguments, const std::string& input = "") {
  testing_support::TemporaryFolder folder;
  const auto in = folder.path() / "in";
  const auto out = folder.path() / "out";
  const auto err = folder.path() / "err";
  std::ofstream(in) << input;
  const std::string command = std::string("'") + test_paths::hostExecutable + "' " + shellArguments + " <'" +
                              in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  ProcessRun result;
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = testing_support::readFile(out);
  result.err = testing_support::readFile(err);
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

  const ProcessRun decoded =
      runExecutable("decode -", R"({"aps":{"event":"update","timestamp":1,"content-state":{"phase":"paused"}}})");
  EXPECT_EQ(decoded.exitCode, 1);
  EXPECT_EQ(decoded.out, "");
  EXPECT_EQ(decoded.err, "error: BadContentState: keyNotFound at aps.content-state.elapsed: key not found\n");

  const ProcessRun piped = runExecutable("decode", R"({"phase":"recording","elapsed":0})");
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.out, "{\"phase\":\"recording\",\"elapsed\":0}\n");
}

// Runs the executable with a terminal as its standard output and returns what the terminal got.
std::string runOnATerminal(const std::vector<std::string>& arguments) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
    return "(no terminal: " + std::string(std::strerror(errno)) + ")";
  const std::string terminal = ::ptsname(master);
  std::vector<char*> argv{const_cast<char*>(test_paths::hostExecutable)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int slave = ::open(terminal.c_str(), O_RDWR);
    ::dup2(slave, STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  std::string out;
  char buffer[4096];
  for (;;) {
    // Once the child is gone and nobody holds the terminal's other end, reading fails (EIO).
    const ssize_t count = ::read(master, buffer, sizeof buffer);
    if (count <= 0) break;
    out.append(buffer, static_cast<std::size_t>(count));
  }
  ::waitpid(child, nullptr, 0);
  ::close(master);
  return out;
}

TEST(CliProcess, DataPrintedOnATerminalCannotDriveIt) {
  // A title that would colour the rest of the terminal, and one that reverses its line.
  const std::string title = "\u009b31m red \u202egnp.exe \x7f";
  const std::string shown = runOnATerminal(
      {"render", "lockScreen", "--state", R"({"phase":"paused","elapsed":1})", "--title", title, "--format", "json"});
  EXPECT_NE(shown.find("\\u009b31m red \\u202egnp.exe \\u007f"), std::string::npos) << shown;
  for (const std::string raw : {"\u009b", "\u202e", "\x7f"}) EXPECT_EQ(shown.find(raw), std::string::npos);

  // Redirected, the JSON form is left as the command wrote it.
  const ProcessRun redirected = runExecutable(
      "render lockScreen --state '{\"phase\":\"paused\",\"elapsed\":1}' --title '" + title + "' --format json");
  EXPECT_EQ(redirected.exitCode, 0) << redirected.err;
  EXPECT_NE(redirected.out.find(title), std::string::npos);
}

}  // namespace
}  // namespace brindlex::host
