#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "host/binding/hosted_brindlex.hpp"
#include "host/cli/run_cli.hpp"
#include "host/cli/terminal_text.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  brindlex::host::CliContext context;
  context.standardInput = &std::cin;
  context.now = platform::Date::now();
  context.locale = platform::Locale::fromProcessEnvironment();
  if (const char* token = std::getenv("BRINDLEX_PUSH_TOKEN")) context.pushToken = token;

  brindlex::host::CliRun run = brindlex::host::runCli(brindlex::host::hostedBrindlex(), arguments, context);
  // Text from data (a title in a tree, a path) must not drive the terminal it is shown on;
  // redirected, the output stays byte for byte what the command made.
  if (::isatty(STDOUT_FILENO) == 1) run.out = brindlex::host::terminalSafe(run.out);
  if (!run.out.empty() &&
      (std::fwrite(run.out.data(), 1, run.out.size(), stdout) != run.out.size() || std::fflush(stdout) != 0)) {
    const std::string error =
        brindlex::host::errorLines(brindlex::host::HostError::data("", "cannot write standard output")) + "\n";
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  std::fwrite(run.err.data(), 1, run.err.size(), stderr);
  return run.exitCode;
}
