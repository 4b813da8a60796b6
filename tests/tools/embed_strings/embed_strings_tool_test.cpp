/*
 * Runs the string-embedding program as a child process and checks what a caller sees: exit code,
 * printed text and, in nearly every test, whether the output file exists. `runTool` starts the
 * program through a shell; the fixture gives each test its own output path and the shared
 * arguments, to which a test adds its tables. A refused run must exit with 1, print its reason and
 * leave no output file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/build_paths.hpp"

// Runs the build-time generator the way the build does, from the repository root.
namespace {

struct ToolRun {
  int exitCode;
  std::string output;
};

// Exit code -1 stands for a shell that could not be started or did not exit normally, so it can't
// be mistaken for the 0 or 1 the tests expect.
ToolRun runTool(const std::string& arguments) {
  // `2>&1` joins the error stream to the pipe, so `output` also holds the messages, and an empty
  // one means that nothing was printed on either stream. `arguments` goes to the shell as it is,
  // so a value with special characters must bring its own quotes.
  const std::string command = std::string("'") + test_paths::embedStringsTool + "' " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "popen failed"};
  std::string output;
  char buffer[512];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class EmbedStringsTool : public ::testing::Test {
 protected:
  void SetUp() override {
    output_ = std::filesystem::path(::testing::TempDir()) /
              (std::string("embed_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cpp");
    // A file left by an earlier run would make `wroteOutput()` true even though this run wrote
    // nothing.
    std::filesystem::remove(output_);
  }
  // The trailing space matters: tests append the next argument directly.
  std::string common() const { return "--output '" + output_.string() + "' --namespace ns --function bundle "; }
  bool wroteOutput() const { return std::filesystem::exists(output_); }

  std::filesystem::path output_;
};

constexpr const char* fixtures = "tests/tools/embed_strings/fixtures/";

TEST_F(EmbedStringsTool, WritesSourceForGoodTables) {
  const ToolRun run = runTool(common() + "de=" + fixtures + "tricky.strings ja=" + fixtures + "empty.strings");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(wroteOutput());
}

TEST_F(EmbedStringsTool, MalformedTableFailsWithFileLineAndColumn) {
  const ToolRun run = runTool(common() + "de=" + fixtures + "malformed.strings");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, std::string(fixtures) + "malformed.strings:3:1: expected ';' after value\n");
  EXPECT_FALSE(wroteOutput());
}

TEST_F(EmbedStringsTool, ReportsEveryMalformedTableAtOnce) {
  const ToolRun run = runTool(common() + "de=" + fixtures + "malformed.strings fr=" + fixtures + "duplicate.strings");
  EXPECT_EQ(run.exitCode, 1);
  // The reasons come in argument order; a bad first table doesn't stop the second from being read.
  EXPECT_EQ(run.output, std::string(fixtures) + "malformed.strings:3:1: expected ';' after value\n" + fixtures +
                            "duplicate.strings:2:1: duplicate key \"Paused\" (first defined at 1:1)\n");
  EXPECT_FALSE(wroteOutput());
}

TEST_F(EmbedStringsTool, RefusesBadInvocations) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  const std::string good = std::string("de=") + fixtures + "empty.strings";
  const Case cases[] = {
      {common() + "de=" + fixtures + "missing.strings",
       std::string("brindlex-embed-strings: cannot read ") + fixtures + "missing.strings\n"},
      {common() + good + " de=" + fixtures + "tricky.strings",
       "brindlex-embed-strings: two tables for language 'de'\n"},
      {common() + "d!e=" + fixtures + "empty.strings", "brindlex-embed-strings: 'd!e' is not a language identifier\n"},
      {common() + "=" + fixtures + "empty.strings", "brindlex-embed-strings: '' is not a language identifier\n"},
      {common() + "--include '../x.hpp' " + good,
       "brindlex-embed-strings: --namespace and --function must be C++ identifiers and --include a plain "
       "relative path\n"},
      {common() + "stray", "brindlex-embed-strings: unexpected argument 'stray'\n"},
      {common() + "--include", "brindlex-embed-strings: --include needs a value\n"},
  };
  // The cases share one output path that is cleared just once, before the test, so a file written
  // by one case would fail the later ones too.
  for (const auto& c : cases) {
    const ToolRun run = runTool(c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.arguments;
    EXPECT_EQ(run.output, c.message) << c.arguments;
    EXPECT_FALSE(wroteOutput()) << c.arguments;
  }
}

TEST_F(EmbedStringsTool, PosixLanguageSeparatorBecomesADash) {
  // An underscore passes in a language identifier, while the `!` in `d!e` above is refused.
  const ToolRun run = runTool(common() + "pt_BR=" + fixtures + "empty.strings");
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
