// The five presentations of a recording and of a paused recording, compared with their
// readable dumps written out by hand from the intended trees. The blocks that recur (the
// status icon, the elapsed time, the control buttons) are written once, and each state is a row
// of the table that fills them in.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "platform/activity/dynamic_island.hpp"
#include "platform/view/view_dump.hpp"
#include "presentation_fixtures.hpp"

namespace brindlex {
namespace {

using namespace testing_support;

// Every line of `text` indented by `levels` steps of two spaces.
std::string indented(const std::string& text, int levels) {
  std::istringstream lines(text);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    out.append(static_cast<std::size_t>(levels) * 2, ' ');
    out += line;
    out += '\n';
  }
  return out;
}

const std::string purple = "backgroundPurple sRGB(38, 0, 62)";
const std::string yellow = "accentYellow sRGB(255, 232, 128)";
const std::string cream = "accentCream sRGB(255, 236, 176)";
const std::string white = "white sRGB(255, 255, 255)";

// clang-format off

// A round control, as the Lock Screen and the expanded island both show it.
std::string controlButton(const std::string& intent, const std::string& symbol, const std::string& fill,
                          const std::string& label) {
  return "Button(intent: " + intent + ")\n"
         "  Image(systemName: \"" + symbol + "\")\n"
         "  .frame(width: 36, height: 36, alignment: center)\n"
         ".buttonStyle(plain)\n"
         ".foregroundStyle(" + purple + ")\n"
         ".background(alignment: center)\n"
         "  Circle(fill: " + fill + ", eoFill: false, antialiased: true)\n"
         ".accessibilityLabel\n"
         "  Text(key: \"" + label + "\")\n";
}

// One state of a recording, and the blocks of its presentations that differ from state to state.
struct Golden {
  const char* name;
  Context context;
  const platform::Environment* environment;
  std::string icon;        // the status icon
  std::string statusWord;  // beside the title
  std::string elapsed;     // the live timer, or the time it stands at
  std::string controls;    // the buttons, or none
};

const std::string pauseButton = controlButton("PauseRecordingIntent", "pause.fill", cream, "Pause");
const std::string stopButton = controlButton("StopRecordingIntent", "stop.fill", yellow, "Stop and save");

const Golden goldens[] = {
    {"recording on iOS 17", contextOf(stateOf(Phase::recording, 100, startedAt)), &iOS17,
     "Conditional(branch: first)\n"
     "  Conditional(branch: first)\n"
     "    Conditional(branch: first)\n"
     "      AnyView\n"
     "        Image(systemName: \"waveform\")\n"
     "        .foregroundStyle(recordingRed sRGB(245, 63, 54))\n"
     "        .symbolEffect(variableColor.iterative, options: repeating, isActive: true)\n",
     "Recording",
     "Conditional(branch: first)\n"
     "  Text(timerInterval: 700000000...63113904000, pauseTime: nil, countsDown: false, showsHours: true)\n",
     "AnyView\n"
     "  HStack(alignment: center, spacing: 10)\n"
     "    Conditional(branch: first)\n" +
            indented(pauseButton, 3) +
            indented(stopButton, 2)},
    // A running-since time left over from recording plays no part once paused; iOS 16 shows no
    // buttons.
    {"paused on iOS 16", contextOf(stateOf(Phase::paused, 754, startedAt)), &iOS16,
     "Conditional(branch: first)\n"
     "  Conditional(branch: second)\n"
     "    Image(systemName: \"pause.circle.fill\")\n"
     "    .foregroundStyle(" + yellow + ")\n",
     "Paused",
     "Conditional(branch: second)\n"
     "  Text(verbatim: \"12:34\")\n",
     "EmptyView\n"},
};

std::string lockScreenOf(const Golden& g) {
  return "HStack(alignment: center, spacing: 12)\n" +
             indented(g.icon, 1) +
         "  .font(title2)\n"
         "  VStack(alignment: leading, spacing: 2)\n"
         "    Text(verbatim: \"Morning walk\")\n"
         "    .textFont(headline)\n"
         "    .foregroundStyle(" + white + ")\n"
         "    .lineLimit(1)\n"
         "    HStack(alignment: center, spacing: 6)\n"
         "      Text(verbatim: \"" + g.statusWord + "\")\n"
         "      .foregroundStyle(" + cream + ")\n"
         "      Text(key: \"\u00B7\")\n"
         "      .foregroundStyle(" + cream + ")\n" +
                  indented(g.elapsed, 3) +
         "      .foregroundStyle(" + white + ")\n"
         "      .monospacedDigit()\n"
         "    .font(subheadline)\n"
         "    .lineLimit(1)\n"
         "  Spacer(minLength: 8)\n" +
             indented(g.controls, 1) +
         ".padding(all, 16)\n"
         ".widgetURL(\"brindlex://home\")\n"
         ".activityBackgroundTint(" + purple + ")\n"
         ".activitySystemActionForegroundColor(" + white + ")\n";
}

// The expanded regions, as the island's dump lists them.
std::string expandedOf(const Golden& g) {
  return "region(leading, priority: 0)\n" +
             indented(g.icon, 1) +
         "  .font(title3)\n"
         "  .padding(leading, 4)\n"
         "region(center, priority: 0)\n"
         "  Text(verbatim: \"Morning walk\")\n"
         "  .textFont(headline)\n"
         "  .lineLimit(1)\n"
         "region(trailing, priority: 0)\n" +
             indented(g.elapsed, 1) +
         "  .font(headline.monospacedDigit())\n"
         "  .padding(trailing, 4)\n"
         "region(bottom, priority: 0)\n"
         "  HStack(alignment: center)\n"
         "    Text(verbatim: \"" + g.statusWord + "\")\n"
         "    .textFont(subheadline)\n"
         "    .foregroundStyle(secondary)\n"
         "    .lineLimit(1)\n"
         "    Spacer()\n" +
                 indented(g.controls, 2) +
         "  .padding(horizontal, 4)\n";
}

std::string compactTrailingOf(const Golden& g) {
  return g.elapsed +
         ".font(caption.monospacedDigit())\n"
         ".frame(maxWidth: 56, alignment: center)\n";
}

// The whole island: its presentations in turn, then its own modifiers.
std::string islandOf(const Golden& g) {
  return "DynamicIsland\n"
         "  expanded\n" +
             indented(expandedOf(g), 2) +
         "  compactLeading\n" +
             indented(g.icon, 2) +
         "  compactTrailing\n" +
             indented(compactTrailingOf(g), 2) +
         "  minimal\n" +
             indented(g.icon, 2) +
         ".widgetURL(\"brindlex://home\")\n"
         ".keylineTint(" + yellow + ")\n";
}

// clang-format on

TEST(PresentationDump, EachStateShowsItsBlocksInEveryPresentation) {
  for (const Golden& g : goldens) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(platform::dump(lockScreen(g.context, *g.environment)), lockScreenOf(g));
    const platform::DynamicIsland built = island(g.context, *g.environment);
    // The compact leading and the minimal presentations are the status icon alone.
    EXPECT_EQ(platform::dump(built.compactLeading()), g.icon);
    EXPECT_EQ(platform::dump(built.compactTrailing()), compactTrailingOf(g));
    EXPECT_EQ(platform::dump(built.minimal()), g.icon);
    EXPECT_EQ(platform::dump(built), islandOf(g));
  }
}

}  // namespace
}  // namespace brindlex
