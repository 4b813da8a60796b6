/*
 * Declares the options of the preview command and decides which kind of run they ask for. Parsing
 * writes straight into the fields of the PreviewOptions given to addPreviewCommand, so that object
 * has to live until the parse is over. Running first turns the lists into a matrix, so a bad value
 * is refused in the same way for every kind of run, before anything is drawn. A check of pictures
 * is then chosen first, an audit second and otherwise the gallery, as one page or several.
 */
#include "host/cli/preview_options.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <system_error>
#include <utility>

#include "host/cli/preview_audit.hpp"
#include "host/cli/preview_command.hpp"
#include "host/cli/preview_matrix.hpp"
#include "host/cli/preview_pages.hpp"
#include "host/cli/preview_pictures.hpp"
#include "host/cli/terminal_text.hpp"
#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {

namespace {

CliRun failed(const HostError& error) { return failedRun(error); }

// On success each of the three lists has at least one value, which requestOf needs. Only the
// locale can be absent, and the process locale then stands alone; text size and phone have
// defaults as text and are parsed like typed ones.
std::expected<PreviewMatrix, HostError> matrixOf(const PreviewOptions& options, const CliContext& context) {
  PreviewMatrix matrix;
  if (options.locale) {
    auto locales = parseLocaleList(*options.locale);
    if (!locales) return std::unexpected(std::move(locales.error()));
    matrix.locales = std::move(*locales);
  } else {
    matrix.locales = {context.locale};
  }
  auto sizes = parseTextSizeList(options.textSize);
  if (!sizes) return std::unexpected(std::move(sizes.error()));
  matrix.textSizes = std::move(*sizes);
  auto devices = parseDeviceList(options.device);
  if (!devices) return std::unexpected(std::move(devices.error()));
  matrix.devices = std::move(*devices);
  return matrix;
}

// Takes the first value of each list, which must not be empty. For a matrix of one page that is
// the whole choice. The time is passed in because pictures are drawn at a fixed moment and
// galleries at the current one.
PreviewRequest requestOf(const PreviewOptions& options, const PreviewMatrix& matrix, platform::Date now) {
  PreviewRequest request;
  request.outputDirectory = options.out;
  request.title = options.title;
  request.settings.now = now;
  request.settings.locale = matrix.locales.front();
  request.settings.textSize = matrix.textSizes.front();
  request.settings.device = matrix.devices.front();
  return request;
}

CliRun checkPictures(const HostedExtension& extension, const PreviewOptions& options, const PreviewMatrix& matrix) {
  // On first use there is nothing to compare with: one line saying what to do, not a line per picture.
  std::error_code absent;
  // Skipped with --approve, as the first approval is made before the folder need exist.
  if (!options.approve && !std::filesystem::exists(*options.check, absent)) {
    return failed(HostError::data(
        "", *options.check + " doesn't exist: run this command with --approve first, to approve the pictures"
                             " as they are drawn now"));
  }
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return failed(HostError::data("", measurer.error().message()));
  // The fixed moment keeps times shown on the surfaces the same from run to run; with the current
  // time, pictures could differ though nothing in the drawing had changed.
  auto pictures = previewPictures(extension, requestOf(options, matrix, approvedPictureMoment), matrix, *measurer);
  if (!pictures) return failed(pictures.error());
  const std::filesystem::path directory = *options.check;
  if (options.approve) {
    auto approved = approvePictures(*pictures, directory);
    if (!approved) return failed(approved.error());
    // Approving exits 0 however many pictures changed. The changes are listed before the count, so
    // whoever approves can see what was taken.
    return {0,
            terminalSafe(describeDifferences(*approved)) + "approved " + std::to_string(pictures->size()) +
                " pictures in " + terminalSafe(directory.string()) + "\n",
            ""};
  }
  auto differences = comparePictures(*pictures, directory);
  if (!differences) return failed(differences.error());
  if (differences->empty()) {
    return {0, "all " + std::to_string(pictures->size()) + " pictures match " + terminalSafe(directory.string()) + "\n",
            ""};
  }
  // Differences go to the error output with exit 1, while a full match is reported on the normal
  // output with exit 0.
  return {1, "",
          terminalSafe(describeDifferences(*differences)) + std::to_string(differences->size()) +
              " pictures differ from " + terminalSafe(directory.string()) +
              " (run with --approve to take them as they are drawn now)\n"};
}

}  // namespace

// The command returned belongs to `app`, so the pointer is good only as long as `app` is.
CLI::App* addPreviewCommand(CLI::App& app, PreviewOptions& options) {
  CLI::App* command = app.add_subcommand(
      "preview",
      "Write a gallery page of every surface in every state, on iOS 16.4 and 17.0, and print its path; or one page "
      "per locale, text size and phone with an index; or check every surface against approved pictures");
  command->add_option("--out", options.out, "Folder for index.html and the pages (default: build/preview)")
      ->type_name("DIR");
  command->add_option("--title", options.title, "The recording's title")->type_name("TEXT");
  command
      ->add_option("--locale", options.locale,
                   "Locales to look texts up for: one, a comma-separated list, or all (en, de, fr, es, ja); "
                   "default: the process locale")
      ->type_name("L[,L…]|all");
  command
      ->add_option("--text-size", options.textSize,
                   "Text sizes: L, xL, xxL, xxxL, AX1 … AX5, a comma-separated list, or all (default: L)")
      ->type_name("SIZE[,SIZE…]|all");
  command->add_option("--device", options.device, "Phone widths in points: 393, 430, or all (default: 393)")
      ->type_name("WIDTH[,WIDTH…]|all");
  CLI::Option* check = command->add_option(
      "--check", options.check,
      "Compare every surface's SVG with the approved pictures in DIR instead, drawn at a fixed moment; exit 1 "
      "naming each that differs");
  check->type_name("DIR");
  // CLI11 refuses --approve without --check at parsing. Nothing later tests for it:
  // runPreviewCommand looks only at `check`, so --approve alone would otherwise be passed over in
  // silence.
  command
      ->add_flag("--approve", options.approve,
                 "With --check: write the pictures into DIR as the approved ones, removing the other .svg files there")
      ->needs(check);
  CLI::Option* audit = command->add_flag(
      "--audit", options.audit,
      "Audit every surface drawn: cut texts, clipped ink, overlaps, U+FFFD, tap targets under 44 x 44 pt, low "
      "contrast, unnamed controls; badged on the pages and written to DIR/audit.json; exit 1 for findings no "
      "waiver covers");
  // Works in both directions, so the two can't be given together in any order. Without it, --check
  // would win and the audit would be dropped unsaid.
  audit->excludes(check);
  // Bound to --audit in the same way, since the other kinds of run don't read the waivers.
  command
      ->add_option("--waivers", options.waivers,
                   "With --audit: the findings the design accepts, one a line: kind | surface | element | reason")
      ->type_name("FILE")
      ->needs(audit);
  return command;
}

CliRun runPreviewCommand(const HostedExtension& extension, const PreviewOptions& options, const CliContext& context) {
  auto matrix = matrixOf(options, context);
  if (!matrix) return failed(matrix.error());
  // Comes before the request below is built, because checkPictures makes its own with the fixed
  // moment. The matrix is passed whole, so a check covers each combination asked for.
  if (options.check) return checkPictures(extension, options, *matrix);
  const PreviewRequest request = requestOf(options, *matrix, context.now);
  if (options.audit) return runPreviewAudit(extension, options, *matrix, request);
  // Goes by the number of combinations and not by what was typed: "L,L" is one value after repeats
  // are dropped, so it still gives a single page.
  auto written =
      matrix->pageCount() == 1 ? runPreview(extension, request) : runPreviewPages(extension, request, *matrix);
  if (!written) return failed(written.error());
  // Warnings about drawings cut short go to the error output but leave the exit code at 0, so the
  // normal output holds just the path of the index, ready for a script to read.
  return {0, terminalSafe(written->index.string()) + "\n", terminalSafe(written->warnings)};
}

}  // namespace brindlex::host
