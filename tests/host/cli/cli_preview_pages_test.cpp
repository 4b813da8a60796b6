// preview in pages (one per locale, text size and phone) and against approved pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.hpp"
#include "host/cli/preview_matrix.hpp"
#include "host/cli/preview_pages.hpp"

namespace brindlex::host {
namespace {

using testing_support::entries;
using testing_support::readFile;
using testing_support::run;
using testing_support::TemporaryFolder;

// Covers the three list parsers without running the command: first what valid lists expand to,
// then the exact message for each refused one.
TEST(PreviewMatrix, ListsAndAllStandForTheirValuesEachOnce) {
  // Only for lists that parse, since value() has nothing to give otherwise. The result is kept in
  // a variable so that the list outlives the loop over it.
  const auto identifiers = [](std::string_view text) {
    std::vector<std::string> out;
    const auto locales = parseLocaleList(text);
    for (const platform::Locale& locale : locales.value()) out.push_back(locale.identifier);
    return out;
  };
  // The order matters here: it is the order in which all puts the locales into a longer list.
  EXPECT_EQ(identifiers("all"), (std::vector<std::string>{"en", "de", "fr", "es", "ja"}));
  // The underscore becomes a hyphen, all expands where it stands, and the last de is dropped
  // because all already brought it.
  EXPECT_EQ(identifiers("pt_BR,all,de"), (std::vector<std::string>{"pt-BR", "en", "de", "fr", "es", "ja"}));
  EXPECT_EQ(identifiers("ja"), std::vector<std::string>{"ja"});
  // A script and a region the extension has no table for are still places a phone is set to.
  EXPECT_EQ(identifiers("zh-Hant-TW,de-CH,sr-Latn"), (std::vector<std::string>{"zh-Hant-TW", "de-CH", "sr-Latn"}));
  EXPECT_EQ(parseTextSizeList("all").value().size(), 9u);
  // The first mention sets the place: AX5, L, AX5 gives AX5, then L, not the order of size.
  EXPECT_EQ(parseTextSizeList("AX5,L,AX5").value(),
            (std::vector{ContentSizeCategory::accessibility5, ContentSizeCategory::large}));
  EXPECT_EQ(parseDeviceList("all").value(), (std::vector{Device::width393, Device::width430}));

  // An empty value is reported with the whole list quoted, since there is nothing else to show; a
  // bad value is quoted alone, as "../x" is out of "en,../x".
  const struct {
    std::string_view option;
    std::string_view text;
    std::string_view message;
  } refused[] = {
      {"--locale", "en,,de",
       "error: --locale: \"en,,de\" has an empty value (expected values separated by single commas)"},
      {"--locale", "", "error: --locale: \"\" has an empty value (expected values separated by single commas)"},
      {"--locale", "en,../x", "error: --locale: \"../x\" is not a locale identifier (such as en, de-CH, zh-Hant-TW)"},
      {"--text-size", "L,xS",
       "error: --text-size: \"xS\" is not a widget text size (expected one of L xL xxL xxxL AX1 "
       "AX2 AX3 AX4 AX5)"},
      {"--device", "393,", "error: --device: \"393,\" has an empty value (expected values separated by single commas)"},
      {"--device", "all,390", "error: --device: \"390\" is not a phone width (expected 393 or 430)"},
  };
  for (const auto& c : refused) {
    // Device is the fallback, so a row for a fourth option needs its own branch here.
    const auto error = c.option == "--locale"      ? parseLocaleList(c.text).error()
                       : c.option == "--text-size" ? parseTextSizeList(c.text).error()
                                                   : parseDeviceList(c.text).error();
    EXPECT_EQ(errorLines(error), c.message) << c.text;
    // 2 is the exit code for wrong usage; a run that starts and then fails gives 1.
    EXPECT_EQ(error.exitCode(), 2);
  }
}

// Two locales, two text sizes and two widths make 2 x 2 x 2 = 8 pages, and the index is the ninth
// file.
TEST(CliPreviewPages, WritesAPagePerCombinationEachWithTheSelectorAndAnIndexOfThemAll) {
  TemporaryFolder folder;
  const CliRun result =
      run({"preview", "--out", folder.path().string(), "--locale", "de,ja", "--text-size", "L,AX5", "--device", "all"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Only the index is printed, however many pages there are.
  EXPECT_EQ(result.out, (folder.path() / "index.html").string() + "\n");
  // The whole listing is compared, so a stray or temporary file left in the folder fails too.
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"de.AX5.393.html", "de.AX5.430.html", "de.L.393.html",
                                                              "de.L.430.html", "index.html", "ja.AX5.393.html",
                                                              "ja.AX5.430.html", "ja.L.393.html", "ja.L.430.html"}));

  const std::string index = readFile(folder.path() / "index.html");
  for (const std::string name : {"de.L.393.html", "de.AX5.430.html", "ja.L.430.html", "ja.AX5.393.html"}) {
    EXPECT_NE(index.find("<a href=\"" + name + "\">"), std::string::npos) << name;
  }
  // The index holds links alone; the tiles are on the pages.
  EXPECT_EQ(index.find("<figure"), std::string::npos);

  // Each page is drawn as its name says and its selector stands at it.
  const std::string page = readFile(folder.path() / "ja.AX5.430.html");
  EXPECT_NE(page.find("\u4E00\u6642\u505C\u6B62\u4E2D"), std::string::npos);  // "Paused" in Japanese
  EXPECT_NE(page.find("data-device=\"430\""), std::string::npos);
  // The other width was drawn in the same run and must not reach this page.
  EXPECT_EQ(page.find("data-device=\"393\""), std::string::npos);
  EXPECT_NE(page.find("<option value=\"ja\" selected>"), std::string::npos);
  EXPECT_NE(page.find("<option value=\"AX5\" selected>"), std::string::npos);
  EXPECT_NE(page.find("<option value=\"430\" selected>"), std::string::npos);
  // The bracket directly after the value shows that this choice is offered but not selected.
  EXPECT_NE(page.find("<option value=\"de\">"), std::string::npos);
  EXPECT_NE(readFile(folder.path() / "de.L.393.html").find("Pausiert"), std::string::npos);
}

// Draws the same matrix with one thread and with five, and expects the same pages in the same
// order, whichever thread finishes first.
TEST(CliPreviewPages, PagesDrawnOnSeveralThreadsAreTheOnesDrawnOnOne) {
  PreviewMatrix matrix{parseLocaleList("de,ja,en").value(), parseTextSizeList("L,AX5").value(),
                       parseDeviceList("all").value()};
  DrawingSettings settings;
  // Both drawings need the same moment, because the live clocks' text depends on it.
  settings.now = platform::Date::fromUnixSeconds(1700000000);
  const PreviewRequest request{"unused", "Interview with Ada", settings};
  // The last argument is the number of threads.
  const auto one = previewPagesInParallel(testing_support::brindlexExtension(), request, matrix, 1);
  const auto several = previewPagesInParallel(testing_support::brindlexExtension(), request, matrix, 5);
  ASSERT_TRUE(one.has_value()) << one.error().message;
  ASSERT_TRUE(several.has_value()) << several.error().message;
  // 3 locales x 2 sizes x 2 widths are 12 pages, plus the index: 13. The sizes are asserted
  // because the loop indexes both lists.
  ASSERT_EQ(one->size(), matrix.pageCount() + 1);
  ASSERT_EQ(several->size(), one->size());
  for (std::size_t i = 0; i < one->size(); ++i) {
    EXPECT_EQ((*several)[i].name, (*one)[i].name);
    // Compared inside EXPECT_TRUE so that a difference prints the page's name and not two whole
    // pages.
    EXPECT_TRUE((*several)[i].html == (*one)[i].html) << (*one)[i].name;
  }
}

TEST(CliPreviewPages, ABadValueWritesNothing) {
  TemporaryFolder folder;
  // The locales and the first width are valid, yet the one bad width stops every page.
  const CliRun result = run({"preview", "--out", folder.path().string(), "--locale", "all", "--device", "393,431"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "error: --device: \"431\" is not a phone width (expected 393 or 430)\n");
  EXPECT_TRUE(entries(folder.path()).empty());
}

// Follows one approved folder through its life: absent, empty, approved, edited, approved again.
// Each step starts from what the one before left on disk, so their order can't change.
TEST(CliPreviewPictures, ChecksEverySurfaceAgainstTheApprovedFilesAndApprovesThem) {
  TemporaryFolder folder;
  const std::string approved = (folder.path() / "approved").string();
  const std::vector<std::string> check{"preview", "--check", approved, "--locale", "en"};

  // Nothing approved yet: one line saying to approve first, and the run fails.
  const CliRun first = run(check);
  EXPECT_EQ(first.exitCode, 1);
  EXPECT_EQ(first.out, "");
  EXPECT_EQ(first.err, "error: " + approved +
                           " doesn't exist: run this command with --approve first, to approve the pictures as they"
                           " are drawn now\n");
  // A check never creates the folder; only approving does.
  EXPECT_FALSE(std::filesystem::exists(approved));

  // An empty folder approves nothing: every surface is named.
  std::filesystem::create_directory(approved);
  const CliRun empty = run(check);
  EXPECT_EQ(empty.exitCode, 1);
  // The name is built from locale, text size, width, state, surface and system, so each
  // combination has a file of its own.
  EXPECT_NE(empty.err.find("not approved: en.L.393.paused.lock-screen.ios-17-0.svg\n"), std::string::npos) << empty.err;
  // 132 is the gallery's tile count for one locale, size and phone: 7 states x 4 surfaces x 2
  // systems = 56, 3 widget families x 2 = 6, and 7 x 10 further forms = 70. A new state or surface
  // changes it here and below.
  EXPECT_NE(empty.err.find("132 pictures differ from " + approved), std::string::npos) << empty.err;

  std::vector<std::string> approve = check;
  approve.emplace_back("--approve");
  const CliRun approval = run(approve);
  ASSERT_EQ(approval.exitCode, 0) << approval.err;
  EXPECT_NE(approval.out.find("approved 132 pictures in " + approved), std::string::npos);
  ASSERT_EQ(entries(approved).size(), 132u);

  // Drawn at a fixed moment: a run at another time matches.
  CliContext later;
  // Calls runCli directly, because the context is where a run gets its time from.
  later.now = platform::Date::fromUnixSeconds(1800000000);
  later.locale = platform::Locale::named("en");
  const CliRun again = runCli(testing_support::brindlexExtension(), check, later);
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "all 132 pictures match " + approved + "\n");

  // One drawing changed, one picture no longer drawn: both named.
  const auto lockScreen = std::filesystem::path(approved) / "en.L.393.saved.lock-screen.ios-16-4.svg";
  // The added comment draws nothing, but it still counts as a change.
  std::ofstream(lockScreen, std::ios::app) << "<!-- edited -->";
  std::ofstream(std::filesystem::path(approved) / "en.L.393.gone.svg") << "<svg/>";
  const CliRun changed = run(check);
  EXPECT_EQ(changed.exitCode, 1);
  // The total adds both kinds: one changed and one no longer drawn make 2.
  EXPECT_EQ(changed.err,
            "changed: en.L.393.saved.lock-screen.ios-16-4.svg\n"
            "no longer drawn: en.L.393.gone.svg\n"
            "2 pictures differ from " +
                approved + " (run with --approve to take them as they are drawn now)\n");

  // Another text size draws other pictures, under other names.
  const CliRun larger = run({"preview", "--check", approved, "--locale", "en", "--text-size", "AX1"});
  // The approved files are all for size L, so none of them can stand in for an AX1 picture.
  EXPECT_EQ(larger.exitCode, 1);
  EXPECT_NE(larger.err.find("not approved: en.AX1.393.paused.lock-screen.ios-17-0.svg\n"), std::string::npos);

  // Approving again restores the edited picture and removes the one no longer drawn: 132 files,
  // not 133, and the check passes.
  ASSERT_EQ(run(approve).exitCode, 0);
  EXPECT_EQ(entries(approved).size(), 132u);
  EXPECT_EQ(run(check).exitCode, 0);
}

}  // namespace
}  // namespace brindlex::host
