/*
 * Exercises the list that lets accepted audit findings through: text is parsed into waivers, and
 * unwaived returns the findings that no waiver covers. A waiver covers a finding only when its
 * kind, surface, starting text size and element pattern all fit. The tests go from field matching
 * to glob patterns, then to the messages for malformed lines, and last to the repository's own
 * file, which must not hide planted faults.
 */
#include "host/audit/audit_waivers.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.hpp"

namespace brindlex::host {
namespace {

// Sets only the four fields a waiver is matched on; the rest of the finding keeps its defaults.
Finding finding(FindingKind kind, std::string surface, std::string size, std::string element) {
  Finding found;
  found.kind = kind;
  found.place.surface = std::move(surface);
  found.place.textSize = std::move(size);
  found.element = std::move(element);
  return found;
}

TEST(AuditWaivers, NameKindSurfaceSizeAndElement) {
  const auto waivers = parseWaivers(
      "# accepted\n"
      "\n"
      "small-tap-target | lockScreen | * | button* | 36-pt discs\n"
      "cut-text | * | AX1 | timer \"*…\" | clocks outgrow their room\n",
      "w.txt");
  ASSERT_TRUE(waivers) << waivers.error().message;
  ASSERT_EQ(waivers->size(), 2u);
  EXPECT_EQ((*waivers)[1].line, 4u);
  // The false rows differ from what a waiver accepts in one respect, such as surface, element or
  // size, apart from the unnamed one, whose kind no waiver lists. AX3 passes the AX1 waiver
  // because the size given is where it starts, not the one size it covers.
  const struct {
    Finding finding;
    bool waived;
  } cases[] = {
      {finding(FindingKind::smallTapTarget, "lockScreen", "L", "button \"Pause\""), true},
      {finding(FindingKind::smallTapTarget, "islandExpanded", "L", "button \"Pause\""), false},
      {finding(FindingKind::smallTapTarget, "lockScreen", "L", "link"), false},
      {finding(FindingKind::cutText, "islandCompact", "AX3", "timer \"1…\""), true},
      {finding(FindingKind::cutText, "islandCompact", "xxxL", "timer \"1:0…\""), false},  // smaller than AX1
      {finding(FindingKind::cutText, "islandCompact", "AX3", "text \"Voice…\""), false},
      {finding(FindingKind::unnamed, "lockScreen", "L", "button"), false},
  };
  for (const auto& c : cases) {
    // One finding goes in at a time, so an empty result means that this very finding was waived.
    EXPECT_EQ(unwaived({c.finding}, *waivers).empty(), c.waived) << c.finding.element << " " << c.finding.place.surface;
  }
}

TEST(AuditWaivers, AnElementPatternMatchesAsAGlob) {
  // Only the element pattern varies; kind, surface and size are set to fit, so the answer depends
  // on the glob alone.
  const auto covers = [](const std::string& pattern, const std::string& element) {
    const auto waivers = parseWaivers("unnamed | * | * | " + pattern + " | why", "w.txt");
    EXPECT_TRUE(waivers) << pattern;
    // EXPECT_TRUE does not stop the lambda, so the result is tested again before it is
    // dereferenced.
    return waivers && unwaived({finding(FindingKind::unnamed, "widget", "L", element)}, *waivers).empty();
  };
  EXPECT_TRUE(covers("button", "button"));
  EXPECT_FALSE(covers("button", "button \"A\""));
  EXPECT_TRUE(covers("*", ""));
  EXPECT_TRUE(covers("b*n*\"A\"", "button \"A\""));
  // The last star has to run past the first b to the final one; a matcher that settled for the
  // first b would be left with " ab" and fail.
  EXPECT_TRUE(covers("*a*b", "aab ab"));
  EXPECT_FALSE(covers("*a*b", "aab ba"));
  EXPECT_TRUE(covers("a**", "a"));
  EXPECT_FALSE(covers("a*c", "ab"));
  // Many stars against a long element answer at once (it was exponential in the stars).
  std::string stars;
  for (int i = 0; i < 40; ++i) stars += "*a";
  // The text has no b, so a matcher that tried every placement of the 40 stars among 200 letters
  // would not finish in reasonable time.
  EXPECT_FALSE(covers(stars + "*b", std::string(200, 'a')));
  EXPECT_TRUE(covers(stars + "*", std::string(200, 'a')));
}

TEST(AuditWaivers, ABadLineIsRefusedNamingItsPlace) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"cut | * | * | * | why",
       "w.txt:1: no such kind \"cut\" (one of cut-text, ink-outside-frame, ink-clipped, "
       "overlap, replacement-character, small-tap-target, low-contrast, unnamed, too-deep)"},
      {"\ncut-text | * | * | *", "w.txt:2: expected kind | surface | from size | element | reason"},
      {"cut-text | * | * | * |  ", "w.txt:1: a waiver says why the design accepts it"},
      {"cut-text | * | XXL | * | why", "w.txt:1: no such text size \"XXL\" (L, xL, xxL, xxxL, AX1 … AX5, or *)"},
      {"cut-text |  | * | * | why", "w.txt:1: a waiver names its surface (or * for every one)"},
  };
  for (const auto& c : cases) {
    const auto parsed = parseWaivers(c.text, "w.txt");
    // Must be fatal, because the next line reads the error, which exists only when parsing failed.
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_EQ(parsed.error().message, c.message);
  }
}

// The repository's waivers take what the design accepts, never a planted fault: a cut label at
// the default size, an unnamed button, a low-contrast colour, a character drawn as U+FFFD.
TEST(AuditWaivers, TheRepositorysFileLeavesPlantedFaultsFound) {
  std::ifstream file(test_paths::waiversFile);
  std::ostringstream text;
  // A file that could not be read leaves this text empty; the test then still fails, since its
  // last check needs a waiver from the file.
  text << file.rdbuf();
  const auto waivers = parseWaivers(text.str(), test_paths::waiversFile);
  ASSERT_TRUE(waivers) << waivers.error().message;
  const std::vector<Finding> planted{
      finding(FindingKind::cutText, "lockScreen", "L", "text \"Paus…\""),
      finding(FindingKind::cutText, "islandExpanded", "xxxL", "text \"Voice me…\""),
      finding(FindingKind::unnamed, "lockScreen", "L", "button"),
      finding(FindingKind::lowContrast, "widget", "AX5", "text \"Record\""),
      finding(FindingKind::replacementCharacter, "lockScreen", "AX5", "text \"\uFFFD\""),
      finding(FindingKind::smallTapTarget, "lockScreen", "L", "link \"Pause circle\""),
  };
  // Equal sizes mean that not one planted fault was waived, the undersized link included, although
  // an undersized button on the same surface is accepted below.
  EXPECT_EQ(unwaived(planted, *waivers).size(), planted.size());
  // And what it is for.
  EXPECT_TRUE(unwaived({finding(FindingKind::smallTapTarget, "lockScreen", "L", "button \"Stop and save\"")}, *waivers)
                  .empty());
}

}  // namespace
}  // namespace brindlex::host
