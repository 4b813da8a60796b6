#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/binding/hosted_brindlex.hpp"
#include "host/cli/run_cli.hpp"

namespace brindlex::host::testing_support {

/// 2023-11-14 22:13:20 UTC, so that drawn clocks don't depend on when the test runs.
inline constexpr platform::Date fixedNow = platform::Date::fromUnixSeconds(1700000000);

/// The extension the tool runs on, made once for the tests.
inline const HostedExtension& brindlexExtension() {
  static const HostedExtension extension = hostedBrindlex();
  return extension;
}

/// Runs the tool in process with `input` on its standard input, in the "en" locale.
inline CliRun run(const std::vector<std::string>& arguments, const std::string& input = "") {
  std::istringstream standardInput(input);
  CliContext context;
  context.standardInput = &standardInput;
  context.now = fixedNow;
  context.locale = platform::Locale::named("en");
  return runCli(brindlexExtension(), arguments, context);
}

/// A paused content state whose compact JSON takes exactly `size` bytes (its detail fills it up).
inline std::string stateOfSize(std::size_t size) {
  const std::string head = R"({"phase":"paused","elapsed":1,"detail":")";
  return head + std::string(size - head.size() - 2, 'd') + "\"}";
}

/// A new empty folder, removed with everything in it when the value goes.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brindlex-cli-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

/// The whole content of the file at `path`; empty when it can't be read.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The names in `folder`, sorted.
inline std::vector<std::string> entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace brindlex::host::testing_support
