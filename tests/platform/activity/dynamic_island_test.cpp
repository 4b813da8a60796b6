/*
 * Builds Dynamic Island values and compares their two written forms, the indented dump and the
 * JSON, with expected text. One sample island feeds most of the tests, which add the link and tint
 * through calls that return a changed copy. The last test covers ActivityConfiguration, which
 * holds two builder functions and passes each the context and the environment it is asked to
 * render for.
 */
#include <gtest/gtest.h>

#include <simdjson.h>

#include <string>

#include "platform/activity/activity_configuration.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/views.hpp"

namespace platform {
namespace {

// The components are 255ths, so the dump can print them as 255, 232 and 128 while the JSON keeps
// the fraction 232 / 255.0. The name appears in both forms.
constexpr Color yellow = Color::sRGB(1, 232 / 255.0, 128 / 255.0).named("accentYellow");

// Each region differs in position and content, and the priorities cover zero, a fraction and a
// negative. The center region passes none, which the dump shows as 0.
DynamicIsland sampleIsland() {
  using Position = DynamicIslandExpandedRegionPosition;
  return DynamicIsland(
      {
          DynamicIslandExpandedRegion(Position::leading, 0, Image::systemName("waveform").padding(Edge::leading, 4)),
          DynamicIslandExpandedRegion(Position::center, Text::verbatim("Walk").lineLimit(1)),
          DynamicIslandExpandedRegion(Position::trailing, 0.5, Text::verbatim("01:00")),
          DynamicIslandExpandedRegion(Position::bottom, -1, HStack({Spacer()})),
      },
      Image::systemName("waveform"), Text::verbatim("01:00").frame({.maxWidth = 56}), EmptyView());
}

TEST(DynamicIsland, DumpShowsEveryPresentationAndSetting) {
  const DynamicIsland island = sampleIsland().widgetURL("brindlex://home").keylineTint(yellow);
  EXPECT_EQ(dump(island),
            "DynamicIsland\n"
            "  expanded\n"
            "    region(leading, priority: 0)\n"
            "      Image(systemName: \"waveform\")\n"
            "      .padding(leading, 4)\n"
            "    region(center, priority: 0)\n"
            "      Text(verbatim: \"Walk\")\n"
            "      .lineLimit(1)\n"
            "    region(trailing, priority: 0.5)\n"
            "      Text(verbatim: \"01:00\")\n"
            "    region(bottom, priority: -1)\n"
            "      HStack(alignment: center)\n"
            "        Spacer()\n"
            "  compactLeading\n"
            "    Image(systemName: \"waveform\")\n"
            "  compactTrailing\n"
            "    Text(verbatim: \"01:00\")\n"
            "    .frame(maxWidth: 56, alignment: center)\n"
            "  minimal\n"
            "    EmptyView\n"
            ".widgetURL(\"brindlex://home\")\n"
            ".keylineTint(accentYellow sRGB(255, 232, 128))\n");
}

TEST(DynamicIsland, UnsetSettingsAreLeftOutOfTheDumpAndNullInJson) {
  // The expanded part has no regions, yet its heading stays in the dump and its array stays in the
  // JSON. An unset link or tint drops its dump line, whereas the JSON keeps the member as null.
  const DynamicIsland island(DynamicIslandExpandedContent({}), EmptyView(), EmptyView(), EmptyView());
  EXPECT_EQ(dump(island),
            "DynamicIsland\n  expanded\n  compactLeading\n    EmptyView\n  compactTrailing\n    EmptyView\n"
            "  minimal\n    EmptyView\n");
  EXPECT_EQ(toJson(island),
            R"({"expanded":[],"compactLeading":{"kind":"empty","modifiers":[]},)"
            R"("compactTrailing":{"kind":"empty","modifiers":[]},"minimal":{"kind":"empty","modifiers":[]},)"
            R"("widgetURL":null,"keylineTint":null})");
}

TEST(DynamicIsland, JsonHoldsRegionsInOrderWithTheSettings) {
  const DynamicIsland island = sampleIsland().widgetURL("brindlex://home").keylineTint(yellow);
  const std::string json = toJson(island);
  // The parser owns the parsed tree and the elements only point into it, so it has to outlive root
  // and regions.
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  ASSERT_EQ(parser.parse(json).get(root), simdjson::SUCCESS) << json;
  simdjson::dom::array regions;
  ASSERT_EQ(root["expanded"].get(regions), simdjson::SUCCESS);
  std::vector<std::string> positions;
  for (simdjson::dom::element region : regions) positions.emplace_back(std::string_view(region["position"]));
  EXPECT_EQ(positions, (std::vector<std::string>{"leading", "center", "trailing", "bottom"}));
  // Index 2 is the trailing region, the one with the fractional priority.
  EXPECT_EQ(double(regions.at(2)["priority"]), 0.5);
  EXPECT_EQ(std::string_view(root["compactTrailing"]["modifiers"].at(0)["kind"]), "flexibleFrame");
  EXPECT_EQ(std::string_view(root["widgetURL"]), "brindlex://home");
  EXPECT_EQ(std::string_view(root["keylineTint"]["name"]), "accentYellow");
  // Exact equality holds only if the number's text reads back as the same double.
  EXPECT_EQ(double(root["keylineTint"]["green"]), 232 / 255.0);
}

TEST(DynamicIsland, SettingsReplaceEarlierOnesAndLeaveTheOriginalUnchanged) {
  const DynamicIsland plain = sampleIsland();
  // Each setting is given twice to show that the last call wins: yellow over white, and "c:d" over
  // "a:b". The island they started from must still have neither.
  const DynamicIsland tinted = plain.keylineTint(Color::white).keylineTint(yellow).widgetURL("a:b").widgetURL("c:d");
  EXPECT_FALSE(plain.keylineTint());
  EXPECT_FALSE(plain.url());
  EXPECT_EQ(tinted.keylineTint(), yellow);
  EXPECT_EQ(tinted.url()->absoluteString(), "c:d");
  EXPECT_NE(plain, tinted);
}

struct Attributes {
  struct ContentState {
    int count = 0;
  };
  std::string title;
};

TEST(ActivityConfiguration, BuildersReceiveTheContextAndTheEnvironment) {
  const ActivityConfiguration<Attributes> configuration(
      [](const ActivityViewContext<Attributes>& context, const Environment& environment) {
        // The line limit depends on the environment, so the dump reveals which one the builder
        // received.
        return Text::verbatim(context.attributes.title + " " + std::to_string(context.state.count))
            .lineLimit(environment.isIOS17OrLater() ? 1 : 2);
      },
      [](const ActivityViewContext<Attributes>& context, const Environment&) {
        return DynamicIsland(DynamicIslandExpandedContent({}), Text::verbatim(context.attributes.title), EmptyView(),
                             EmptyView());
      });
  // Attributes come first, then the content state, so the lock screen text joins them as "Walk 3".
  const ActivityViewContext<Attributes> context{{"Walk"}, {3}};
  Environment old;
  // 16.1.0 is below 17, so the builder picks two lines; the default Environment counts as 17 or
  // later and gives one.
  old.systemVersion = SystemVersion{16, 1, 0};

  EXPECT_EQ(dump(configuration.lockScreen(context, Environment{})), "Text(verbatim: \"Walk 3\")\n.lineLimit(1)\n");
  EXPECT_EQ(dump(configuration.lockScreen(context, old)), "Text(verbatim: \"Walk 3\")\n.lineLimit(2)\n");
  EXPECT_EQ(configuration.dynamicIsland(context, old).compactLeading(), Text::verbatim("Walk"));
}

}  // namespace
}  // namespace platform
