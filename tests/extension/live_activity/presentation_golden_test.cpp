// The five presentations of a recording and of a paused recording, compared with their
// readable dumps written out by hand from the intended trees.

#include <gtest/gtest.h>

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

struct Golden {
  std::string lockScreen;
  std::string expanded;  // the regions, as the island's dump lists them
  std::string compactLeading;
  std::string compactTrailing;
  std::string minimal;
};

void expectPresentations(const Context& context, const platform::Environment& environment, const Golden& golden) {
  EXPECT_EQ(platform::dump(lockScreen(context, environment)), golden.lockScreen);

  const platform::DynamicIsland built = island(context, environment);
  EXPECT_EQ(platform::dump(built.compactLeading()), golden.compactLeading);
  EXPECT_EQ(platform::dump(built.compactTrailing()), golden.compactTrailing);
  EXPECT_EQ(platform::dump(built.minimal()), golden.minimal);
  EXPECT_EQ(platform::dump(built),
            "DynamicIsland\n"
            "  expanded\n" +
                indented(golden.expanded, 2) + "  compactLeading\n" + indented(golden.compactLeading, 2) +
                "  compactTrailing\n" + indented(golden.compactTrailing, 2) + "  minimal\n" +
                indented(golden.minimal, 2) +
                ".widgetURL(\"brindlex://home\")\n"
                ".keylineTint(accentYellow sRGB(255, 232, 128))\n");
}

TEST(PresentationDump, RecordingOnIOS17) {
  const Context context = contextOf(stateOf(Phase::recording, 100, startedAt));
  Golden golden;
  golden.lockScreen =
      "HStack(alignment: center, spacing: 12)\n"
      "  Conditional(branch: first)\n"
      "    Conditional(branch: first)\n"
      "      Conditional(branch: first)\n"
      "        AnyView\n"
      "          Image(systemName: \"waveform\")\n"
      "          .foregroundStyle(recordingRed sRGB(245, 63, 54))\n"
      "          .symbolEffect(variableColor.iterative, options: repeating, isActive: true)\n"
      "  .font(title2)\n"
      "  VStack(alignment: leading, spacing: 2)\n"
      "    Text(verbatim: \"Morning walk\")\n"
      "    .textFont(headline)\n"
      "    .foregroundStyle(white sRGB(255, 255, 255))\n"
      "    .lineLimit(1)\n"
      "    HStack(alignment: center, spacing: 6)\n"
      "      Text(verbatim: \"Recording\")\n"
      "      .foregroundStyle(accentCream sRGB(255, 236, 176))\n"
      "      Text(key: \"\u00B7\")\n"
      "      .foregroundStyle(accentCream sRGB(255, 236, 176))\n"
      "      Conditional(branch: first)\n"
      "        Text(timerInterval: 700000000...63113904000, pauseTime: nil, countsDown: false, showsHours: true)\n"
      "      .foregroundStyle(white sRGB(255, 255, 255))\n"
      "      .monospacedDigit()\n"
      "    .font(subheadline)\n"
      "    .lineLimit(1)\n"
      "  Spacer(minLength: 8)\n"
      "  AnyView\n"
      "    HStack(alignment: center, spacing: 10)\n"
      "      Conditional(branch: first)\n"
      "        Button(intent: PauseRecordingIntent)\n"
      "          Image(systemName: \"pause.fill\")\n"
      "          .frame(width: 36, height: 36, alignment: center)\n"
      "        .buttonStyle(plain)\n"
      "        .foregroundStyle(backgroundPurple sRGB(38, 0, 62))\n"
      "        .background(alignment: center)\n"
      "          Circle(fill: accentCream sRGB(255, 236, 176), eoFill: false, antialiased: true)\n"
      "        .accessibilityLabel\n"
      "          Text(key: \"Pause\")\n"
      "      Button(intent: StopRecordingIntent)\n"
      "        Image(systemName: \"stop.fill\")\n"
      "        .frame(width: 36, height: 36, alignment: center)\n"
      "      .buttonStyle(plain)\n"
      "      .foregroundStyle(backgroundPurple sRGB(38, 0, 62))\n"
      "      .background(alignment: center)\n"
      "        Circle(fill: accentYellow sRGB(255, 232, 128), eoFill: false, antialiased: true)\n"
      "      .accessibilityLabel\n"
      "        Text(key: \"Stop and save\")\n"
      ".padding(all, 16)\n"
      ".widgetURL(\"brindlex://home\")\n"
      ".activityBackgroundTint(backgroundPurple sRGB(38, 0, 62))\n"
      ".activitySystemActionForegroundColor(white sRGB(255, 255, 255))\n";
  golden.expanded =
      "region(leading, priority: 0)\n"
      "  Conditional(branch: first)\n"
      "    Conditional(branch: first)\n"
      "      Conditional(branch: first)\n"
      "        AnyView\n"
      "          Image(systemName: \"waveform\")\n"
      "          .foregroundStyle(recordingRed sRGB(245, 63, 54))\n"
      "          .symbolEffect(variableColor.iterative, options: repeating, isActive: true)\n"
      "  .font(title3)\n"
      "  .padding(leading, 4)\n"
      "region(center, priority: 0)\n"
      "  Text(verbatim: \"Morning walk\")\n"
      "  .textFont(headline)\n"
      "  .lineLimit(1)\n"
      "region(trailing, priority: 0)\n"
      "  Conditional(branch: first)\n"
      "    Text(timerInterval: 700000000...63113904000, pauseTime: nil, countsDown: false, showsHours: true)\n"
      "  .font(headline.monospacedDigit())\n"
      "  .padding(trailing, 4)\n"
      "region(bottom, priority: 0)\n"
      "  HStack(alignment: center)\n"
      "    Text(verbatim: \"Recording\")\n"
      "    .textFont(subheadline)\n"
      "    .foregroundStyle(secondary)\n"
      "    .lineLimit(1)\n"
      "    Spacer()\n"
      "    AnyView\n"
      "      HStack(alignment: center, spacing: 10)\n"
      "        Conditional(branch: first)\n"
      "          Button(intent: PauseRecordingIntent)\n"
      "            Image(systemName: \"pause.fill\")\n"
      "            .frame(width: 36, height: 36, alignment: center)\n"
      "          .buttonStyle(plain)\n"
      "          .foregroundStyle(backgroundPurple sRGB(38, 0, 62))\n"
      "          .background(alignment: center)\n"
      "            Circle(fill: accentCream sRGB(255, 236, 176), eoFill: false, antialiased: true)\n"
      "          .accessibilityLabel\n"
      "            Text(key: \"Pause\")\n"
      "        Button(intent: StopRecordingIntent)\n"
      "          Image(systemName: \"stop.fill\")\n"
      "          .frame(width: 36, height: 36, alignment: center)\n"
      "        .buttonStyle(plain)\n"
      "        .foregroundStyle(backgroundPurple sRGB(38, 0, 62))\n"
      "        .background(alignment: center)\n"
      "          Circle(fill: accentYellow sRGB(255, 232, 128), eoFill: false, antialiased: true)\n"
      "        .accessibilityLabel\n"
      "          Text(key: \"Stop and save\")\n"
      "  .padding(horizontal, 4)\n";
  golden.compactLeading =
      "Conditional(branch: first)\n"
      "  Conditional(branch: first)\n"
      "    Conditional(branch: first)\n"
      "      AnyView\n"
      "        Image(systemName: \"waveform\")\n"
      "        .foregroundStyle(recordingRed sRGB(245, 63, 54))\n"
      "        .symbolEffect(variableColor.iterative, options: repeating, isActive: true)\n";
  golden.compactTrailing =
      "Conditional(branch: first)\n"
      "  Text(timerInterval: 700000000...63113904000, pauseTime: nil, countsDown: false, showsHours: true)\n"
      ".font(caption.monospacedDigit())\n"
      ".frame(maxWidth: 56, alignment: center)\n";
  golden.minimal = golden.compactLeading;
  expectPresentations(context, iOS17, golden);
}

TEST(PresentationDump, PausedOnIOS16) {
  // A running-since time left over from recording plays no part once paused.
  const Context context = contextOf(stateOf(Phase::paused, 754, startedAt));
  Golden golden;
  golden.lockScreen =
      "HStack(alignment: center, spacing: 12)\n"
      "  Conditional(branch: first)\n"
      "    Conditional(branch: second)\n"
      "      Image(systemName: \"pause.circle.fill\")\n"
      "      .foregroundStyle(accentYellow sRGB(255, 232, 128))\n"
      "  .font(title2)\n"
      "  VStack(alignment: leading, spacing: 2)\n"
      "    Text(verbatim: \"Morning walk\")\n"
      "    .textFont(headline)\n"
      "    .foregroundStyle(white sRGB(255, 255, 255))\n"
      "    .lineLimit(1)\n"
      "    HStack(alignment: center, spacing: 6)\n"
      "      Text(verbatim: \"Paused\")\n"
      "      .foregroundStyle(accentCream sRGB(255, 236, 176))\n"
      "      Text(key: \"\u00B7\")\n"
      "      .foregroundStyle(accentCream sRGB(255, 236, 176))\n"
      "      Conditional(branch: second)\n"
      "        Text(verbatim: \"12:34\")\n"
      "      .foregroundStyle(white sRGB(255, 255, 255))\n"
      "      .monospacedDigit()\n"
      "    .font(subheadline)\n"
      "    .lineLimit(1)\n"
      "  Spacer(minLength: 8)\n"
      "  EmptyView\n"
      ".padding(all, 16)\n"
      ".widgetURL(\"brindlex://home\")\n"
      ".activityBackgroundTint(backgroundPurple sRGB(38, 0, 62))\n"
      ".activitySystemActionForegroundColor(white sRGB(255, 255, 255))\n";
  golden.expanded =
      "region(leading, priority: 0)\n"
      "  Conditional(branch: first)\n"
      "    Conditional(branch: second)\n"
      "      Image(systemName: \"pause.circle.fill\")\n"
      "      .foregroundStyle(accentYellow sRGB(255, 232, 128))\n"
      "  .font(title3)\n"
      "  .padding(leading, 4)\n"
      "region(center, priority: 0)\n"
      "  Text(verbatim: \"Morning walk\")\n"
      "  .textFont(headline)\n"
      "  .lineLimit(1)\n"
      "region(trailing, priority: 0)\n"
      "  Conditional(branch: second)\n"
      "    Text(verbatim: \"12:34\")\n"
      "  .font(headline.monospacedDigit())\n"
      "  .padding(trailing, 4)\n"
      "region(bottom, priority: 0)\n"
      "  HStack(alignment: center)\n"
      "    Text(verbatim: \"Paused\")\n"
      "    .textFont(subheadline)\n"
      "    .foregroundStyle(secondary)\n"
      "    .lineLimit(1)\n"
      "    Spacer()\n"
      "    EmptyView\n"
      "  .padding(horizontal, 4)\n";
  golden.compactLeading =
      "Conditional(branch: first)\n"
      "  Conditional(branch: second)\n"
      "    Image(systemName: \"pause.circle.fill\")\n"
      "    .foregroundStyle(accentYellow sRGB(255, 232, 128))\n";
  golden.compactTrailing =
      "Conditional(branch: second)\n"
      "  Text(verbatim: \"12:34\")\n"
      ".font(caption.monospacedDigit())\n"
      ".frame(maxWidth: 56, alignment: center)\n";
  golden.minimal = golden.compactLeading;
  expectPresentations(context, iOS16, golden);
}

}  // namespace
}  // namespace brindlex
