/*
 * Draws and audits the pages of a preview matrix, then turns the findings into marks on the tiles,
 * a JSON report and an exit code. The waivers are read first, so a waiver file that can't be read
 * or parsed ends the run before any drawing. Pages are then drawn in parallel, each into a slot of
 * its own, and a plain loop gathers the slots in page order, so thread timing can't change the
 * order of the report. The output files are handed over in a single write, and only after it are
 * the findings left by the waivers counted and listed.
 */
#include "host/cli/preview_audit.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "host/audit/audit_report.hpp"
#include "host/audit/audit_waivers.hpp"
#include "host/audit/surface_audit.hpp"
#include "host/cli/atomic_file.hpp"
#include "host/cli/drawing_threads.hpp"
#include "host/cli/preview_pages.hpp"
#include "host/cli/terminal_text.hpp"
#include "host/layout/layout_result.hpp"
#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {
namespace {

// At most this many unwaived findings are listed; the report has them all.
constexpr std::size_t listedFindings = 100;

CliRun failed(const HostError& error) { return failedRun(error); }

// No path gives an empty list rather than an error, so every finding then counts as not waived. A
// path that can't be opened is an error naming --waivers.
std::expected<std::vector<AuditWaiver>, HostError> readWaivers(const std::optional<std::string>& path) {
  if (!path) return std::vector<AuditWaiver>{};
  std::ifstream file(*path, std::ios::binary);
  if (!file) return std::unexpected(HostError::data("--waivers", "can't read " + *path));
  std::ostringstream text;
  text << file.rdbuf();
  auto waivers = parseWaivers(text.str(), *path);
  if (!waivers) return std::unexpected(HostError::data("", waivers.error().message));
  return std::move(*waivers);
}

// The tile's surface as the drawing names it (data-surface), for the place of its findings.
std::string drawnSurface(const std::string& svg) {
  // 14 is the length of the searched text, its opening quote included. In `<svg data-surface="x">`
  // the match is at 5, so the value starts at 19, the closing quote is at 20 and one character is
  // taken. Only the first such attribute is read.
  const std::size_t at = svg.find("data-surface=\"");
  if (at == std::string::npos) return "";
  const std::size_t start = at + 14;
  return svg.substr(start, svg.find('"', start) - start);
}

// Audits every tile of `gallery`, marking its findings on it; they are also appended to `all`.
std::size_t auditGallery(GalleryPage& gallery, const DrawingSettings& settings, const TextMeasurer& measurer,
                         std::vector<Finding>& all) {
  std::size_t surfaces = 0;
  for (GallerySection& section : gallery.sections) {
    for (GalleryRow& row : section.rows) {
      for (GalleryTile& tile : row.tiles) {
        const AuditPlace place{drawnSurface(tile.svg),
                               tile.surface,
                               tile.state,
                               tile.version,
                               settings.locale.identifier,
                               std::string(shortName(settings.textSize)),
                               std::string(deviceName(settings.device))};
        ++surfaces;
        std::optional<LayoutTooDeep> tooDeep;
        // The tile keeps only the depth at which views were left out, so the limit is put back
        // from maxLayoutDepth to give the audit the whole value.
        if (tile.tooDeepAt) tooDeep = LayoutTooDeep{maxLayoutDepth, *tile.tooDeepAt};
        for (Finding& finding : auditSurface(tile.svg, tooDeep, place, measurer)) {
          // Reads as "kind: element (figure)", without the brackets when there is no figure. The
          // tile's copy has to be made before the finding is moved into `all` below, which empties
          // its strings.
          tile.findings.push_back({std::string(name(finding.kind)) + ": " + finding.element +
                                       (finding.figure.empty() ? "" : " (" + finding.figure + ")"),
                                   finding.box});
          all.push_back(std::move(finding));
        }
      }
    }
  }
  return surfaces;
}

}  // namespace

CliRun runPreviewAudit(const HostedExtension& extension, const PreviewOptions& options, const PreviewMatrix& matrix,
                       const PreviewRequest& request) {
  auto waivers = readWaivers(options.waivers);
  if (!waivers) return failed(waivers.error());
  const bool onePage = matrix.pageCount() == 1;
  const GalleryNavigation navigation = previewNavigation(matrix);
  std::vector<PreviewPage> pages = previewPagesOf(request, matrix);
  // Each page is drawn and audited on its own, on every core there is; the results go in page order.
  struct Audited {
    std::string html;
    std::vector<Finding> findings;
    std::size_t surfaces = 0;
    // Set only when the page's gallery failed; the other members then keep their empty defaults.
    std::optional<HostError> error;
  };
  // Sized before the drawing starts and not resized after it. Each call writes only to the slot of
  // its own index, so the threads need no lock and the references to slots stay valid.
  std::vector<Audited> audited(pages.size());
  const auto drawn =
      drawEachPage(pages.size(), drawingThreads(pages.size()), [&](std::size_t i, const FreeTypeMeasurer& measurer) {
        Audited& out = audited[i];
        auto gallery = previewGallery(extension, pages[i].request, measurer);
        if (!gallery) {
          // The failure waits in the slot and the call still returns true. The loop after the
          // drawing then reports the failed page with the lowest index, whichever thread met a
          // failure first.
          out.error = std::move(gallery.error());
          return true;
        }
        const DrawingSettings& settings = pages[i].request.settings;
        out.surfaces = auditGallery(*gallery, settings, measurer, out.findings);
        if (!onePage) {
          // `navigation` is shared by the threads, so each page changes a copy. The copy differs
          // only in the locale, text size and phone of the page it sits on.
          GalleryNavigation here = navigation;
          here.locale = settings.locale.identifier;
          here.textSize = shortName(settings.textSize);
          here.device = deviceName(settings.device);
          gallery->navigation = std::move(here);
        }
        // Has to come after auditGallery, which puts the findings on the tiles this HTML is made
        // from.
        out.html = galleryHtml(*gallery);
        return true;
      });
  if (!drawn) return failed(drawn.error());

  std::vector<Finding> findings;
  std::size_t surfaces = 0;
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    Audited& page = audited[i];
    // Returning here leaves the output folder as it was, since nothing has been written yet: one
    // failed page fails the whole run.
    if (page.error) return failed(*page.error);
    surfaces += page.surfaces;
    std::ranges::move(page.findings, std::back_inserter(findings));
    // A lone page is itself index.html. With several, each takes its own file name and index.html
    // is the page linking them, added after the loop.
    files.emplace_back(request.outputDirectory / (onePage ? std::string("index.html") : pages[i].fileName),
                       std::move(page.html));
  }
  if (!onePage) files.emplace_back(request.outputDirectory / "index.html", galleryIndexHtml(request.title, navigation));
  const std::filesystem::path report = request.outputDirectory / "audit.json";
  // The report gets the full list of findings beside the waivers; they are not filtered first.
  files.emplace_back(report, auditReportJson(findings, *waivers, surfaces));

  std::vector<FileToWrite> writes;
  writes.reserve(files.size());
  for (const auto& [path, content] : files) writes.push_back({path, content});
  if (auto written = writeFilesAtomically(writes); !written) return failed(written.error());

  // Worked out after the write, so the pages and the report are there to look at even when the run
  // exits 1.
  const std::vector<Finding> left = unwaived(findings, *waivers);
  std::error_code ignored;
  const std::filesystem::path index = std::filesystem::absolute(request.outputDirectory / "index.html", ignored);
  std::string out = terminalSafe(index.string()) + "\n";
  out += "audited " + std::to_string(surfaces) + " surfaces: " + std::to_string(findings.size()) + " findings, " +
         std::to_string(findings.size() - left.size()) + " waived, " + std::to_string(left.size()) +
         " not waived; the report: " + terminalSafe(report.string()) + "\n";
  if (left.empty()) return {0, out, ""};
  std::string err;
  // With 120 findings of which 5 are waived, 115 are left: 100 lines are listed here, then "… and
  // 15 more", and the closing line gives the full 115.
  for (std::size_t i = 0; i < left.size() && i < listedFindings; ++i) err += terminalSafe(describe(left[i])) + "\n";
  if (left.size() > listedFindings) err += "… and " + std::to_string(left.size() - listedFindings) + " more\n";
  err += std::to_string(left.size()) + " findings no waiver covers" +
         (options.waivers ? " in " + terminalSafe(*options.waivers) : std::string(" (no --waivers given)")) + "\n";
  return {1, out, err};
}

}  // namespace brindlex::host
