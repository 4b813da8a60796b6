// preview --audit: every surface audited, findings on the pages and in audit.json, and exit 1 for
// what no waiver covers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "cli_test_support.hpp"
#include "tests/support/build_paths.hpp"

namespace brindlex::host {
namespace {

using testing_support::readFile;
using testing_support::run;
using testing_support::TemporaryFolder;

// Handed to --waivers by the runs below that should exit 0; without it, or another file in its
// place, the same findings fail the run.
const std::string waivers = test_paths::waiversFile;

// Audits the same gallery twice into one folder, first without waivers and then with them, so the
// audit.json and index.html read further down are the second run's. The pair shows that waivers
// change the exit code from 1 to 0 while the findings stay in the report and on the page.
TEST(CliPreviewAudit, FindsTheButtonsUnderTheMinimumAndExitsByTheWaivers) {
  TemporaryFolder folder;
  const std::string out = folder.path().string();
  const CliRun unwaived = run({"preview", "--audit", "--out", out, "--locale", "en"});
  EXPECT_EQ(unwaived.exitCode, 1);
  // One line names the kind, the place (locale, text size, width, system, surface, state), the
  // element and the measure: 36 is under 44 in both directions.
  EXPECT_NE(unwaived.err.find("small-tap-target at en L 393, iOS 17.0, Lock Screen (paused): button \"Resume\": "
                              "36 × 36 pt, under 44 × 44\n"),
            std::string::npos)
      << unwaived.err;
  // Only the end is compared, because the number of findings stands before it.
  EXPECT_TRUE(unwaived.err.ends_with(" findings no waiver covers (no --waivers given)\n")) << unwaived.err;

  const CliRun waived = run({"preview", "--audit", "--out", out, "--locale", "en", "--waivers", waivers});
  // The rest reads files this run writes, so a failure stops the test here.
  ASSERT_EQ(waived.exitCode, 0) << waived.err;
  // Starts after the number, so more waived findings still pass, but a single unwaived one does
  // not.
  EXPECT_NE(waived.out.find(" waived, 0 not waived"), std::string::npos) << waived.out;
  const std::string report = readFile(folder.path() / "audit.json");
  // The match stops at the waiver's line, so entries can move within the waiver file. The box is
  // x, y, width and height: 273,24,36,36 comes back as the outline's rectangle on the page.
  EXPECT_NE(
      report.find(R"("kind":"small-tap-target","surface":"lockScreen","tile":"Lock Screen","state":"paused",)"
                  R"("version":"iOS 17.0","locale":"en","textSize":"L","phone":"393","element":"button \"Resume\"",)"
                  R"("figure":"36 × 36 pt, under 44 × 44","box":[273,24,36,36],"waived":{"line":)"),
      std::string::npos)
      << report.substr(0, 600);
  // On the page: a badge on each tile with findings, its elements outlined, and the filter; every
  // tile audited.
  const std::string page = readFile(folder.path() / "index.html");
  // Counts the tiles from the page itself, to compare with the number the command prints. The
  // searched text leaves the tag open, so tiles with further attributes count too.
  std::size_t tiles = 0;
  for (std::size_t at = page.find("<figure class=\"tile\""); at != std::string::npos;
       at = page.find("<figure class=\"tile\"", at + 1)) {
    ++tiles;
  }
  EXPECT_NE(waived.out.find("audited " + std::to_string(tiles) + " surfaces: "), std::string::npos) << waived.out;
  EXPECT_NE(page.find("id=\"findings-only\""), std::string::npos);
  EXPECT_NE(page.find("<span class=\"badge\">2 findings</span>"), std::string::npos);
  EXPECT_NE(
      page.find("<rect class=\"audit-outline\" aria-hidden=\"true\" x=\"273\" y=\"24\" width=\"36\" height=\"36\"/>"),
      std::string::npos);
}

// Across the text sizes: the clocks cut short, the start widget's text fallen below it, the Stop
// symbol outgrowing its disc, each once per tile; the waiver file covers them all.
TEST(CliPreviewAudit, ReportsWhatTheLargerTextSizesDoOncePerTile) {
  // One run covers every text size in one locale, and audit.json gathers the findings of them all.
  TemporaryFolder folder;
  const CliRun result = run({"preview", "--audit", "--out", folder.path().string(), "--locale", "en", "--text-size",
                             "all", "--waivers", waivers});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string report = readFile(folder.path() / "audit.json");
  // Each expected text breaks off at or inside the element, so the measures and boxes that follow
  // are free to change.
  for (
      const std::string expected : {
          // The live clocks' text depends on the moment the preview is drawn.
          R"("kind":"cut-text","surface":"lockScreen","tile":"Lock Screen","state":"recording, live timer","version":"iOS 17.0","locale":"en","textSize":"AX3","phone":"393","element":"timer \")",
          R"("kind":"cut-text","surface":"islandCompact","tile":"Dynamic Island, compact","state":"recording, live timer","version":"iOS 17.0","locale":"en","textSize":"AX1","phone":"393","element":"timer \")",
          R"("kind":"cut-text","surface":"lockScreen","tile":"Lock Screen","state":"paused","version":"iOS 17.0","locale":"en","textSize":"AX3","phone":"393","element":"text \"1…\"")",
          R"("kind":"ink-clipped","surface":"widget","tile":"systemSmall widget","state":"","version":"iOS 17.0","locale":"en","textSize":"AX3","phone":"393","element":"text \"Tap t…\"")",
          R"("kind":"ink-outside-frame","surface":"lockScreen","tile":"Lock Screen","state":"paused","version":"iOS 17.0","locale":"en","textSize":"AX5","phone":"393","element":"symbol stop.fill")",
          R"("kind":"ink-clipped","surface":"islandCompact","tile":"Dynamic Island, compact","state":"paused","version":"iOS 17.0","locale":"en","textSize":"AX3","phone":"393","element":"symbol pause.circle.fill")",
      }) {
    EXPECT_NE(report.find(expected), std::string::npos) << expected;
  }
  // Once per tile: no finding twice with the same place and element.
  std::set<std::string> seen;
  // The key runs from the kind up to the box, measure included, so two findings that differ only
  // in their box count as the same one.
  for (std::size_t at = report.find("{\"kind\""); at != std::string::npos; at = report.find("{\"kind\"", at + 1)) {
    const std::size_t figure = report.find(",\"box\"", at);
    // insert gives false in second when the key was already there.
    EXPECT_TRUE(seen.insert(report.substr(at, figure - at)).second) << report.substr(at, figure - at);
  }
}

// Both refusals exit 1 with a single error line: one for a path that can't be opened, one for a
// line that doesn't parse.
TEST(CliPreviewAudit, AWaiverFileItCannotReadOrUnderstandIsAnError) {
  TemporaryFolder folder;
  const std::string out = folder.path().string();
  const CliRun missing = run({"preview", "--audit", "--out", out, "--waivers", out + "/none.txt"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "error: --waivers: can't read " + out + "/none.txt\n");
  const std::filesystem::path bad = folder.path() / "bad.txt";
  // The stream is a temporary, closed at the end of this statement, so the line is on disk before
  // the run reads it. It has four of the five fields: the reason is missing.
  std::ofstream(bad) << "small-tap-target | lockScreen | * | button*\n";
  const CliRun refused = run({"preview", "--audit", "--out", out, "--waivers", bad.string()});
  EXPECT_EQ(refused.exitCode, 1);
  // The 1 after the path is the number of the refused line.
  EXPECT_EQ(refused.err, "error: " + bad.string() + ":1: expected kind | surface | from size | element | reason\n");
  // Checked after both runs: neither got as far as writing a report.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "audit.json"));
  // --waivers only goes with --audit.
  EXPECT_EQ(run({"preview", "--out", out, "--waivers", waivers}).exitCode, 2);
}

}  // namespace
}  // namespace brindlex::host
