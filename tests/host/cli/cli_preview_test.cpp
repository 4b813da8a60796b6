// preview: the gallery page, written whole or not at all.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_test_support.hpp"
#include "platform/widget/host/hosted_widget.hpp"
#include "tests/support/deep_view.hpp"

namespace brindlex::host {
namespace {

using testing_support::entries;
using testing_support::readFile;
using testing_support::run;
using testing_support::TemporaryFolder;

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(CliPreview, WritesTheGalleryAndPrintsItsPath) {
  TemporaryFolder folder;
  const auto out = folder.path() / "gallery";
  const CliRun result = run({"preview", "--out", out.string(), "--locale", "en"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, (out / "index.html").string() + "\n");
  EXPECT_EQ(entries(out), std::vector<std::string>{"index.html"});

  const std::string html = readFile(out / "index.html");
  // 7 states x 4 surfaces x 2 systems, and 3 widget families x 2 systems; around the phone, each
  // state on iOS 16.4 the island shared attached and detached and the always-on Lock Screen,
  // and on iOS 17.0 those and StandBy's two forms by day and at night.
  EXPECT_EQ(occurrences(html, "<figure class=\"tile\">"), 7u * 4 * 2 + 3 * 2 + 7 * (3 + 7));
  EXPECT_EQ(occurrences(html, "<span class=\"version\">iOS 16.4</span>"), 7u * 4 + 3 + 7 * 3);
  EXPECT_EQ(occurrences(html, "<span class=\"version\">iOS 17.0</span>"), 7u * 4 + 3 + 7 * 7);
  EXPECT_EQ(occurrences(html, "<span class=\"surface\">Dynamic Island, minimal</span>"), 7u * 2);
  EXPECT_EQ(occurrences(html, "<span class=\"surface\">Dynamic Island, minimal, detached</span>"), 7u * 2);
  EXPECT_EQ(occurrences(html, "<span class=\"surface\">StandBy, full screen, night</span>"), 7u);
  EXPECT_EQ(occurrences(html, "<span class=\"surface\">accessoryRectangular widget</span>"), 2u);
  // Only the live recording's clocks tick: Lock Screen, expanded and compact, on both systems;
  // the always-on Lock Screen on both, and StandBy's full screen by day and at night.
  EXPECT_EQ(occurrences(html, "data-timer-start="), 3u * 2 + 2 + 2);
  EXPECT_EQ(occurrences(html, "<script"), 1u);
}

// Brindlex with its start-recording widget a chain of views deeper than layout follows.
const HostedExtension& brindlexWithATooDeepWidget() {
  static const HostedExtension extension = [] {
    HostedExtension::Parts parts = hostedBrindlexParts();
    for (platform::HostedWidget& widget : parts.widgets) {
      if (auto* shown = std::get_if<platform::HostedStaticWidget>(&widget)) {
        shown->render = [](std::optional<platform::JsonValue>, const platform::TimelineProviderContext&,
                           const platform::Clock&,
                           const platform::Environment&) -> std::expected<platform::View, platform::HostRequestError> {
          return brindlex::testing_support::viewChain();
        };
      }
    }
    return HostedExtension(std::move(parts));
  }();
  return extension;
}

TEST(CliPreview, SaysWhichSurfacesATreeTooDeepLeftCutShortOnEachPage) {
  const std::string tooDeep =
      ": the view tree is deeper than layout follows (256 levels of views and modifiers): the views from depth 256 "
      "down were left out\n";
  // The widget, and StandBy's small form that shows it beside the activity.
  const auto warnings = [&](const std::string& page) {
    std::string lines;
    for (const std::string_view surface :
         {"StandBy, small, beside widgets", "StandBy, small, beside widgets, night", "systemSmall widget",
          "accessoryCircular widget", "accessoryRectangular widget"}) {
      lines.append("warning: ").append(page).append(": ").append(surface).append(tooDeep);
    }
    return lines;
  };
  std::istringstream noInput;
  CliContext context;
  context.standardInput = &noInput;
  struct Case {
    std::vector<std::string> options;
    std::string err;
  };
  const std::vector<Case> cases{
      {{}, warnings("index.html")},
      {{"--device", "all"}, warnings("en.L.393.html") + warnings("en.L.430.html")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "one page" : "a page per phone");
    TemporaryFolder folder;
    std::vector<std::string> arguments{"preview", "--out", folder.path().string(), "--locale", "en"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CliRun drawn = runCli(brindlexWithATooDeepWidget(), arguments, context);
    EXPECT_EQ(drawn.exitCode, 0) << "drawn as far as it goes";
    EXPECT_EQ(drawn.out, (folder.path() / "index.html").string() + "\n");
    EXPECT_EQ(drawn.err, c.err);
  }
  // Brindlex itself draws every tree whole.
  TemporaryFolder folder;
  EXPECT_EQ(run({"preview", "--out", folder.path().string(), "--locale", "en"}).err, "");
}

TEST(CliPreview, AHostileTitleIsTextEverywhere) {
  TemporaryFolder folder;
  const std::string title = "<img src=x onerror=alert(1)>\"'&";
  const CliRun result = run({"preview", "--out", folder.path().string(), "--title", title});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string html = readFile(folder.path() / "index.html");
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_EQ(html.find("onerror=alert(1)>\""), std::string::npos);
  // Whole in the page's title and heading and in the names read for the tiles (every Lock Screen
  // link says it); drawn (cut short to fit) in every tile's title line.
  const std::string whole = "&lt;img src=x onerror=alert(1)&gt;&quot;&#39;&amp;";
  EXPECT_EQ(occurrences(html, whole),
            2u + occurrences(html, ", " + whole) + occurrences(html, "aria-label=\"" + whole + "\""));
  EXPECT_GE(occurrences(html, ", " + whole), 7u);
  EXPECT_EQ(occurrences(html, ">" + whole + "<"), 1u);  // the heading; no drawing holds it whole
  EXPECT_GT(occurrences(html, ">&lt;img src=x"), 2u * 7 * 2);
}

TEST(CliPreview, NothingIsWrittenOnError) {
  TemporaryFolder folder;
  const auto out = folder.path() / "never";
  const CliRun usage = run({"preview", "--out", out.string(), "--text-size", "XXL"});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_EQ(usage.out, "");
  EXPECT_FALSE(std::filesystem::exists(out));

  const CliRun tooLong = run({"preview", "--out", out.string(), "--title", std::string(4100, 'x')});
  EXPECT_EQ(tooLong.exitCode, 1);
  EXPECT_EQ(tooLong.out, "");
  EXPECT_FALSE(std::filesystem::exists(out));

  // index.html can't be replaced (it is a folder): the write fails and leaves no temporary file.
  std::filesystem::create_directories(folder.path() / "index.html" / "keep");
  const CliRun blocked = run({"preview", "--out", folder.path().string()});
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_EQ(blocked.out, "");
  EXPECT_TRUE(blocked.err.starts_with("error: cannot write " + (folder.path() / "index.html").string())) << blocked.err;
  EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"index.html"});
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "index.html" / "keep"));
}

TEST(CliPreview, ReplacesAnEarlierPageWhole) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "index.html") << "old";
  const CliRun result = run({"preview", "--out", folder.path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string html = readFile(folder.path() / "index.html");
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
  EXPECT_TRUE(html.ends_with("</html>\n"));
  EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"index.html"});
}

TEST(CliPreview, ThePageGetsTheModeTheUmaskGivesNewFiles) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}, mode_t{0}}) {
    SCOPED_TRACE(mask);
    TemporaryFolder folder;
    const mode_t before = ::umask(mask);
    const CliRun result = run({"preview", "--out", folder.path().string()});
    ::umask(before);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    struct stat status {};
    ASSERT_EQ(::stat((folder.path() / "index.html").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
  }
}

}  // namespace
}  // namespace brindlex::host
