#pragma once

#include <optional>
#include <string>

#include "host/cli/render_command.hpp"
#include "host/cli/run_cli.hpp"

// Declared, not included: CLI11 is a heavy header, which only the units that build the command
// line need.
namespace CLI {
class App;
}  // namespace CLI

namespace brindlex::host {

/// `brindlex-host preview`'s options, as typed.
struct PreviewOptions {
  std::string out = "build/preview";
  std::string title{defaultRecordingTitle};
  std::optional<std::string> locale;  ///< none: the process locale
  std::string textSize = "L";
  std::string device = "393";
  std::optional<std::string> check;    ///< the folder of approved pictures
  bool approve = false;                ///< with `check`: write the pictures there instead
  bool audit = false;                  ///< audit every surface drawn (findings on the pages and in audit.json)
  std::optional<std::string> waivers;  ///< with `audit`: the findings the design accepts
};

/// Adds the `preview` command and its options to `app`.
CLI::App* addPreviewCommand(CLI::App& app, PreviewOptions& options);

/// Runs `preview` as asked: one page (the default), one per combination when --locale,
/// --text-size or --device names several (or `all`), or the check of every surface against
/// the approved pictures (exit 1 naming each that differs), or their approval.
[[nodiscard]] CliRun runPreviewCommand(const HostedExtension& extension, const PreviewOptions& options,
                                       const CliContext& context);

}  // namespace brindlex::host
