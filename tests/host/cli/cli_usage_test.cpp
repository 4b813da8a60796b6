// The command line itself: help, exit codes, and which mistakes are usage (2) or data (1).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_test_support.hpp"
#include "host/cli/terminal_text.hpp"

namespace brindlex::host {
namespace {

using testing_support::run;

// Help that was asked for is a result and not a mistake, so it exits with 0, goes to standard
// output and leaves standard error empty. `-h` must do the same as `--help`.
TEST(CliUsage, EveryCommandHasHelpOnStandardOutput) {
  const std::vector<std::vector<std::string>> commands{
      {"--help"}, {"preview", "--help"}, {"render", "--help"}, {"decode", "--help"}, {"render", "-h"}};
  for (const auto& arguments : commands) {
    // With a single argument front() and back() are the same string, so the first case is traced
    // as "--help --help".
    SCOPED_TRACE(arguments.front() + " " + arguments.back());
    const CliRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("Usage:"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Exit status"), std::string::npos);
  }
  // The words checked above are common to the help texts, so they would still be found if one
  // command printed another's help. These look for something particular to the help asked for.
  EXPECT_NE(run({"--help"}).out.find("preview"), std::string::npos);
  EXPECT_NE(run({"render", "--help"}).out.find("compactTrailing"), std::string::npos);
  EXPECT_NE(run({"decode", "--help"}).out.find("--attributes"), std::string::npos);
}

// Every description starts in one column, counted in characters: a name holding "…" is no wider
// than its characters.
TEST(CliUsage, HelpDescriptionsStartInOneColumn) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"preview", "--help"}, {"render", "--help"}, {"push", "--help"}}) {
    SCOPED_TRACE(arguments.front());
    std::istringstream lines(run(arguments).out);
    std::size_t checked = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("  -")) continue;
      // Starting at 2 steps over the line's own indent. The next double space ends the option's
      // name, whose parts are separated by single spaces.
      const std::size_t gap = line.find("  ", 2);
      if (gap == std::string::npos) continue;  // the description is on the next line
      const std::size_t description = line.find_first_not_of(' ', gap);
      // The width is taken of everything before the description. In the `--locale L[,L…]|all` line
      // the description starts at byte 32, because "…" takes three bytes in UTF-8, but at
      // character 30, which is the column that must match.
      EXPECT_EQ(terminalWidth(std::string_view(line).substr(0, description)), 30U) << line;
      ++checked;
    }
    // Lines are skipped when they don't look like options, so without this count the test would
    // also pass on help that lists none.
    EXPECT_GE(checked, 3U);
  }
  EXPECT_NE(run({"preview", "--help"}).out.find("  --locale L[,L…]|all         Locales"), std::string::npos);
}

// "L[,L…]" is 8 bytes and 6 characters. "日本" is 6 bytes and counts as 2, one for each character,
// although many terminals draw such characters two cells wide.
TEST(CliUsage, TerminalWidthCountsCharactersNotBytes) {
  EXPECT_EQ(terminalWidth(""), 0U);
  EXPECT_EQ(terminalWidth("L[,L…]"), 6U);
  EXPECT_EQ(terminalWidth("日本"), 2U);
}

// One command line with the exit code and the start of the message it must give.
struct UsageCase {
  std::vector<std::string> arguments;
  int exitCode;
  std::string errStart;  // the first line of stderr starts with this
};

// Exit code 2 means the command line itself is wrong, 1 that it is well formed but carries data
// that can't be used. Either way standard output stays empty, so a caller that pipes it never
// reads an error as a picture or as JSON.
TEST(CliUsage, MistakesGoToStandardErrorWithTheirExitCodeAndNothingOnStandardOutput) {
  // A state that is valid by itself, so that a case using it fails for the argument it is about.
  const std::string paused = R"({"phase":"paused","elapsed":1})";
  // In the case of the 5000-character title, the 42 further bytes of the 5042 are the coding
  // around the title and the content state.
  const std::vector<UsageCase> cases{
      {{}, 2, "error: A subcommand is required"},
      {{"record"},
       2,
       "error: \"record\" is not a command (expected preview, render, decode, simulate, push or provider-token)"},
      {{"decode", "--bogus"}, 2, "error: The following argument was not expected: --bogus"},
      {{"render", "--state", paused}, 2, "error: surface is required"},
      {{"render", "lockscreen", "--state", paused},
       2,
       "error: \"lockscreen\" is not a surface (expected one of lockScreen,"},
      {{"render", "lockScreen"}, 2, "error: lockScreen needs --state"},
      {{"render", "lockScreen", "--state", paused, "--text-size", "XL"},
       2,
       "error: --text-size: \"XL\" is not a widget text size (expected one of L xL xxL xxxL AX1 AX2 AX3 AX4 AX5)"},
      {{"render", "lockScreen", "--state", paused, "--text-size", "S"}, 2, "error: --text-size: \"S\" is not a widget"},
      {{"render", "lockScreen", "--state", paused, "--device", "390"},
       2,
       "error: --device: \"390\" is not a phone width (expected 393 or 430)"},
      {{"render", "lockScreen", "--state", paused, "--system", "seventeen"}, 2, "error: --system: system version"},
      {{"render", "lockScreen", "--state", paused, "--system", "15.0"},
       2,
       "error: --system: \"15.0\" is older than iOS 16.1"},
      {{"render", "lockScreen", "--state", paused, "--format", "png"},
       2,
       "error: --format: \"png\" is not a format (expected tree, json or svg)"},
      {{"render", "lockScreen", "--state", paused, "--locale", "en;rm -rf"},
       2,
       "error: --locale: \"en;rm -rf\" is not a locale identifier"},
      // Well formed, but naming no language or region: refused like an unknown text size.
      {{"render", "lockScreen", "--state", paused, "--locale", "xx"},
       2,
       "error: --locale: \"xx\" is not a known language or region (such as en, de-CH, zh-Hant-TW)"},
      {{"render", "lockScreen", "--state", paused, "--locale", "english"},
       2,
       "error: --locale: \"english\" is not a known"},
      {{"render", "lockScreen", "--state", paused, "--locale", "en-XX"},
       2,
       "error: --locale: \"en-XX\" is not a known"},
      {{"preview", "--locale", "de,zz"}, 2, "error: --locale: \"zz\" is not a known language or region"},
      {{"render", "systemSmall", "--state", paused}, 2, "error: systemSmall is a widget; it takes no --state"},
      {{"preview", "--text-size", "huge"}, 2, "error: --text-size: \"huge\""},
      {{"decode", "a.json", "b.json"}, 2, "error: The following argument was not expected: b.json"},
      // The command line is well formed; the state it carries is not: a data error.
      {{"render", "lockScreen", "--state", R"({"phase":"Paused","elapsed":1})"},
       1,
       "error: dataCorrupted at phase: invalid raw value \"Paused\""},
      {{"render", "minimal", "--state", "{"}, 1, "error: dataCorrupted at (top level): not valid json"},
      {{"render", "minimal", "--state", "@/nonexistent/state.json"}, 1, "error: cannot read /nonexistent/state.json"},
      {{"render", "lockScreen", "--state", paused, "--title", std::string(5000, 't')},
       1,
       "error: attributes and content state take 5042 bytes coded; the platform carries at most 4096"},
      {{"render", "minimal", "--state", paused, "--title", "bad \xff"},
       1,
       "error: cannot encode the title: ill-formed utf-8 text"},
  };
  for (const UsageCase& c : cases) {
    std::string joined;
    // Each argument is cut to 40 characters, which keeps the 5000-character title from filling the
    // failure message.
    for (const auto& argument : c.arguments) joined += argument.substr(0, 40) + " ";
    SCOPED_TRACE(joined);
    const CliRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, "");
    // Comparing the start leaves the rest of the message free, such as a longer list of choices or
    // the hint about help.
    EXPECT_TRUE(result.err.starts_with(c.errStart)) << result.err;
    EXPECT_TRUE(result.err.ends_with("\n"));
  }
}

// The hint names the subcommand in which the mistake was made, so it leads to the help that lists
// that command's own options.
TEST(CliUsage, AUsageErrorPointsAtTheCommandsHelp) {
  const CliRun result = run({"render", "--bogus"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.err.ends_with("Run 'brindlex-host render --help' for usage.\n")) << result.err;
}

}  // namespace
}  // namespace brindlex::host
