/*
 * Checks the simulator's rendered frames, their JSON and the page around them. Most tests pass an
 * extension, settings and perhaps an activity to renderSimulatorFrame, then read the resulting SVG
 * through helpers that parse it; member does the same for the output of simulatorFrameJson. A
 * fixed now keeps the timers the same from run to run. What can't be drawn must be reported in the
 * frame while the other surfaces are still drawn. The page tests hold the content security policy
 * against the styles in the drawings and look for the chosen options in the HTML.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extension/model/activity_json.hpp"
#include "extension/model/phase.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/simulator/simulator_frame.hpp"
#include "host/simulator/simulator_page.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "host/web/sha256.hpp"
#include "platform/coder/json_document.hpp"
#include "tests/support/deep_view.hpp"
#include "tests/support/svg_document.hpp"
#include "tests/support/two_activities.hpp"

namespace {

// Built on first use and then shared by the tests; the reference lasts for the whole run.
const brindlex::host::HostedExtension& brindlexExtension() {
  static const brindlex::host::HostedExtension extension = brindlex::host::hostedBrindlex();
  return extension;
}

using namespace brindlex::host;
using brindlex::ContentState;
using brindlex::Phase;
using platform::Date;

const FixedAdvanceMeasurer measurer;
// Lies 42 seconds after the runningSince that activityIn gives a recording (800000000 -
// 799999958), which agrees with its elapsed of 42.
const Date now{800000000};

// Attributes as the app codes them.
CodedAttributes titled(const std::string& title) {
  // The type name comes first because the frame picks the widget by it; a name the bundle doesn't
  // have gives an error and no drawing.
  return {"RecordingActivityAttributes", *brindlex::encodeJson(brindlex::RecordingActivityAttributes{title}), title};
}

// Fills in only what belongs to the phase: a start time when recording, a detail when interrupted.
// The state is coded to JSON, the form in which the frame takes it.
SimulatedActivity activityIn(Phase phase, bool ended = false) {
  ContentState state;
  state.phase = phase;
  state.elapsed = 42;
  if (phase == Phase::recording) state.runningSince = Date{799999958};
  if (phase == Phase::interrupted) state.detail = "On a call";
  return SimulatedActivity{titled("Recording 1"), *brindlex::encodeJson(state), std::string(rawValue(phase)), ended};
}

using brindlex::testing_support::SvgElement;

// The drawing as its elements; a malformed one fails the test and reads as empty.
SvgElement drawing(const std::string& svg) {
  auto document = brindlex::testing_support::parseSvg(svg);
  // gtest evaluates the streamed message only when the check fails, so error() isn't called on a
  // good document.
  EXPECT_TRUE(document) << document.error();
  return document ? std::move(*document) : SvgElement{};
}

std::size_t withAttribute(const std::string& svg, std::string_view key, std::string_view value) {
  return drawing(svg).withAttribute(key, value).size();
}

// The elements that carry `key`, whatever its value.
std::vector<std::string> attributeValues(const std::string& svg, std::string_view key) {
  // Kept in a local because findAll returns pointers into the tree; a temporary would be gone
  // before the loop reads them.
  const SvgElement document = drawing(svg);
  std::vector<std::string> values;
  for (const SvgElement* element :
       document.findAll([&](const SvgElement& candidate) { return candidate.attribute(key).has_value(); })) {
    // The filter let through only elements that have the key, so the dereference holds a value.
    values.push_back(*element->attribute(key));
  }
  return values;
}

bool drawsText(const std::string& svg, std::string_view text) {
  // Whole texts are compared, so Saved isn't found inside a longer text.
  const std::vector<std::string> texts = drawing(svg).texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The frame's JSON as a document, read along `path`: the text there, "null", or nothing when
// the path leads nowhere or to another kind of value.
std::optional<std::string> member(const std::string& json, std::initializer_list<std::string_view> path) {
  platform::JsonDocument document;
  auto root = document.parse(json);
  EXPECT_TRUE(root) << json;
  if (!root) return std::nullopt;
  platform::JsonValue at = *root;
  for (const std::string_view key : path) {
    const std::optional<platform::JsonValue> next = at.find(key);
    // A key that isn't there ends the walk with nothing, which the tests can tell from a key that
    // is present and null.
    if (!next) return std::nullopt;
    at = *next;
  }
  // A JSON string that reads null would give the same answer, so this suits only fields that never
  // hold that word.
  if (at.kind() == platform::JsonValue::Kind::null) return "null";
  const std::optional<std::string_view> text = at.string();
  // string() gives a view, so the text is copied before the document it was read from goes out of
  // scope.
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

TEST(SimulatorFrame, AWidgetTheHostCantDrawSaysWhyInsteadOfVanishing) {
  // Parts keeps a pointer to this bundle, so it is declared first and outlives the extension.
  const platform::Bundle noStrings;
  HostedExtension::Parts parts;
  parts.strings = &noStrings;
  parts.widgetKind = "org.example.Missing";
  const HostedExtension widgetless(std::move(parts));
  const SimulatorFrame frame = renderSimulatorFrame(widgetless, {}, std::nullopt, now, measurer);
  EXPECT_TRUE(frame.widget.empty());
  ASSERT_TRUE(frame.widgetError);
  // The message must name the missing kind, since the empty drawing alone gives no hint of what
  // was asked for.
  EXPECT_NE(frame.widgetError->find("org.example.Missing"), std::string::npos) << *frame.widgetError;
  EXPECT_EQ(member(simulatorFrameJson(frame, {}, std::nullopt), {"widgetError"}), *frame.widgetError);
  // The two errors are separate: having no activity isn't a failure, so this one stays null.
  EXPECT_EQ(member(simulatorFrameJson(frame, {}, std::nullopt), {"activityError"}), "null");
}

TEST(SimulatorFrame, ADrawingCutShortIsShownAndSaidByItsSlot) {
  SimulatorSettings settings;
  settings.family = platform::WidgetFamily::systemSmall;
  const SimulatorFrame frame =
      renderSimulatorFrame(brindlex::testing_support::tooDeepWidgetExtension(), settings, std::nullopt, now, measurer);
  EXPECT_FALSE(frame.widget.empty());
  // The text before the colon is the slot, so a reader of the note knows which drawing is
  // incomplete.
  const std::string said =
      "widget: the view tree is deeper than layout follows (256 levels of views and modifiers): the views from "
      "depth 256 down were left out";
  // The whole list is compared: one cut gives one note, and the drawing that was cut is still
  // there.
  EXPECT_EQ(frame.cutShort, std::vector<std::string>{said});
  // Searched as raw JSON because cutShort is an array and member returns only strings and nulls.
  EXPECT_NE(simulatorFrameJson(frame, settings, std::nullopt).find("\"cutShort\":[\"" + said + "\"]"),
            std::string::npos);
  // The control case: ordinary drawings leave the list empty.
  EXPECT_TRUE(renderSimulatorFrame(brindlexExtension(), {}, activityIn(Phase::paused), now, measurer).cutShort.empty());
}

TEST(SimulatorFrame, AnActivityIsDrawnByTheWidgetOfItsAttributesType) {
  // The bundle has two activity widgets, so drawing with whichever comes first could show the
  // wrong one; the texts Other and Shown tell them apart.
  const SimulatedActivity other{{"Other", "{}", "Other"}, R"({"b":1})", "", false};
  const SimulatorFrame frame =
      renderSimulatorFrame(brindlex::testing_support::twoActivities(), {}, other, now, measurer);
  ASSERT_TRUE(frame.lockScreen) << frame.activityError.value_or("");
  EXPECT_TRUE(drawsText(*frame.lockScreen, "Other"));
  EXPECT_FALSE(drawsText(*frame.lockScreen, "Shown"));
  const SimulatedActivity unknown{{"Unknown", "{}", "?"}, R"({"b":1})", "", false};
  // An unknown type isn't handed to one of the two widgets that do exist.
  EXPECT_EQ(renderSimulatorFrame(brindlex::testing_support::twoActivities(), {}, unknown, now, measurer).activityError,
            "the bundle has no Live Activity widget \"Unknown\"");
}

TEST(SimulatorFrame, WithoutAnActivityOnlyTheWidgetIsDrawn) {
  SimulatorSettings settings;
  settings.family = platform::WidgetFamily::accessoryRectangular;
  const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), settings, std::nullopt, now, measurer);
  EXPECT_EQ(withAttribute(frame.widget, "data-family", "accessoryRectangular"), 1u);
  EXPECT_EQ(withAttribute(frame.widget, "data-url", "brindlex://record"), 1u);
  // The || makes this one check for four slots: it passes only when all of them are empty.
  EXPECT_FALSE(frame.lockScreen || frame.islandExpanded || frame.islandCompact || frame.islandMinimal);

  const std::string json = simulatorFrameJson(frame, settings, std::nullopt);
  EXPECT_EQ(member(json, {"activity"}), "null");
  // The key is still written with a null; member would give nothing if it were left out.
  EXPECT_EQ(member(json, {"surfaces", "lockScreen"}), "null");
  EXPECT_EQ(member(json, {"surfaces", "widget"}), frame.widget);
  EXPECT_EQ(member(json, {"settings", "family"}), "accessoryRectangular");
}

TEST(SimulatorFrame, DataThePlatformWouldRefuseIsNotDrawnAndSaysWhy) {
  // The host measures the coded attributes and content state as the extension process does.
  const SimulatedActivity tooLarge{titled(std::string(4096, 't')), activityIn(Phase::paused).state, "paused", false};
  // The title alone is 4096 bytes, so its JSON, with the key and quotes around it, is over the
  // limit before the content state is added.
  const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), {}, tooLarge, now, measurer);
  EXPECT_FALSE(frame.lockScreen || frame.islandExpanded || frame.islandCompact || frame.islandMinimal);
  ASSERT_TRUE(frame.activityError);
  // Only the start and end are fixed; the byte count between them depends on the coding and is
  // left open.
  EXPECT_TRUE(frame.activityError->starts_with("attributes and content state take ")) << *frame.activityError;
  EXPECT_TRUE(frame.activityError->ends_with(" bytes coded; the platform carries at most 4096"));
  // The refusal concerns the activity alone, so the widget is still drawn.
  EXPECT_FALSE(frame.widget.empty());
  EXPECT_FALSE(renderSimulatorFrame(brindlexExtension(), {}, activityIn(Phase::paused), now, measurer).activityError);
}

TEST(SimulatorFrame, ARecordingIsDrawnEverywhereWithItsLiveTimerFromRunningSince) {
  const auto activity = activityIn(Phase::recording);
  const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), {}, activity, now, measurer);
  // Fatal, because the checks below dereference these drawings.
  ASSERT_TRUE(frame.lockScreen && frame.islandExpanded && frame.islandCompact && frame.islandMinimal);
  // The page counts from here, in Unix seconds.
  const std::string start = std::to_string(static_cast<long long>(Date{799999958}.unixSeconds()));
  // The list has one entry, so a second timer on the surface would fail as well as a wrong start.
  EXPECT_EQ(attributeValues(*frame.lockScreen, "data-timer-start"), std::vector{start});
  EXPECT_EQ(attributeValues(*frame.islandExpanded, "data-timer-start"), std::vector{start});
  // The order counts too: pause comes before stop in the drawing.
  EXPECT_EQ(attributeValues(*frame.lockScreen, "data-intent"),
            (std::vector<std::string>{"PauseRecordingIntent", "StopRecordingIntent"}));
  EXPECT_EQ(withAttribute(*frame.islandExpanded, "data-intent", "StopRecordingIntent"), 1u);
  // Each surface's ids have their own prefix, so the drawings can share the page.
  const std::vector<std::string> ids = attributeValues(*frame.lockScreen, "id");
  // Without this, a drawing with no ids would pass the loop below without checking anything.
  EXPECT_FALSE(ids.empty());
  for (const std::string& id : ids) EXPECT_TRUE(id.starts_with("l")) << id;

  const std::string json = simulatorFrameJson(frame, {}, activity);
  EXPECT_EQ(member(json, {"activity", "status"}), "active");
  EXPECT_EQ(member(json, {"activity", "phase"}), "recording");
  // The content state travels as a string that holds JSON, not as a nested object, so its exact
  // coding is compared, with the start in the platform's own seconds.
  EXPECT_EQ(member(json, {"activity", "contentState"}),
            R"({"phase":"recording","elapsed":42,"runningSince":799999958})");
  EXPECT_EQ(member(json, {"surfaces", "lockScreen"}), *frame.lockScreen);
}

TEST(SimulatorFrame, AnEndedActivityStaysOnTheLockScreenAndLeavesTheIsland) {
  const auto activity = activityIn(Phase::saved, true);
  const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), {}, activity, now, measurer);
  ASSERT_TRUE(frame.lockScreen.has_value());
  EXPECT_TRUE(drawsText(*frame.lockScreen, "Saved"));
  // The ended flag alone empties the island; the same activity is still drawn on the Lock Screen.
  EXPECT_FALSE(frame.islandExpanded || frame.islandCompact || frame.islandMinimal);
  EXPECT_EQ(member(simulatorFrameJson(frame, {}, activity), {"activity", "status"}), "ended");
}

TEST(SimulatorFrame, TheSettingsReachTheDrawings) {
  const auto activity = activityIn(Phase::paused);
  const SimulatorFrame modern = renderSimulatorFrame(brindlexExtension(), {}, activity, now, measurer);
  // Shows that the default settings do draw the button, so its absence further down comes from the
  // older system.
  EXPECT_EQ(withAttribute(*modern.lockScreen, "data-intent", "ResumeRecordingIntent"), 1u);

  SimulatorSettings older;
  older.system = platform::SystemVersion{16, 4, 0};
  older.locale = "de";
  const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), older, activity, now, measurer);
  EXPECT_TRUE(attributeValues(*frame.lockScreen, "data-intent").empty());  // no buttons before iOS 17
  // A German text in the drawing shows that the locale reached the strings and not just the JSON.
  EXPECT_TRUE(drawsText(*frame.lockScreen, "Pausiert"));
}

// Whatever style sheet a drawing carries must be allowed by the page's policy, or the browser
// drops it (and the recording icon stops animating).
TEST(SimulatorPage, ThePolicyAllowsTheStylesOfEveryDrawing) {
  const std::string policy = simulatorContentSecurityPolicy();
  std::vector<std::string> sheets;
  // Each phase is drawn because a style may appear in only some of them, such as an animation
  // while recording.
  for (const Phase phase : brindlex::allPhases) {
    const SimulatorFrame frame = renderSimulatorFrame(brindlexExtension(), {}, activityIn(phase), now, measurer);
    // None of these activities has ended, so the four activity surfaces are all drawn and may be
    // dereferenced.
    for (const auto* svg :
         {&frame.widget, &*frame.lockScreen, &*frame.islandExpanded, &*frame.islandCompact, &*frame.islandMinimal}) {
      for (std::size_t open = svg->find("<style>"); open != std::string::npos; open = svg->find("<style>", open + 1)) {
        const std::size_t end = svg->find("</style>", open);
        ASSERT_NE(end, std::string::npos);
        // A hash covers the exact bytes between the tags, so the cut must be exact: <style> is 7
        // characters long, and so is style=" in the loop below.
        sheets.push_back(svg->substr(open + 7, end - open - 7));
      }
      // Style attributes fall under the policy as well, so their values are collected next to the
      // sheets.
      for (std::size_t at = svg->find("style=\""); at != std::string::npos; at = svg->find("style=\"", at + 1)) {
        const std::size_t end = svg->find('"', at + 7);
        sheets.push_back(svg->substr(at + 7, end - at - 7));
      }
    }
  }
  // If the searches found nothing, the loop after this would pass without a single comparison.
  ASSERT_FALSE(sheets.empty());
  for (const std::string& sheet : sheets) {
    // The policy lists hashes, so a drawing whose style changes by one character needs a new entry
    // before browsers accept it.
    EXPECT_NE(policy.find(cspHashSource(sheet)), std::string::npos) << sheet;
  }
  // Allowing inline styles in general would make the hashes pointless, so the keyword must not
  // appear.
  EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
  // Searching backwards from position 0 can match only there, which makes this a test of how the
  // policy begins.
  EXPECT_EQ(policy.rfind("default-src 'none'; script-src 'self'; ", 0), 0u);
}

TEST(SimulatorPage, ThePickersOfferTheFixedListsWithTheCurrentSettingsChosen) {
  SimulatorSettings settings;
  settings.locale = "ja";
  settings.textSize = ContentSizeCategory::accessibility2;
  const std::string html = simulatorPageHtml(settings, SimulatorChoices::of(brindlexExtension()));
  // The pair of ja with selected and en without it shows that the mark follows the settings and
  // isn't put on each option.
  EXPECT_NE(html.find(R"(<option value="ja" selected>ja</option>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<option value="AX2" selected>AX2</option>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<option value="en">en</option>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<option value="accessoryCircular">accessoryCircular</option>)"), std::string::npos);
  // The older system has to be on offer, because choosing it is how the page shows drawings
  // without buttons.
  EXPECT_NE(html.find(R"(<option value="16.4">16.4</option>)"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);  // no inline script: the policy wouldn't run it
}

}  // namespace
