/*
 * Checks how a posted form body becomes a simulator action. A body goes through parseFormBody,
 * which splits and decodes it, then parseSimulatorAction, which holds the fields against the
 * choices taken from the hosted extension. readBody runs both and turns the action or the error
 * into one line of text, so the two big tables are lists of bodies with the line expected. The
 * other tests compare tap surfaces with the surface table, call the form decoder directly, and
 * apply a settings change to existing settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "host/binding/hosted_brindlex.hpp"
#include "host/simulator/form_fields.hpp"
#include "host/simulator/simulator_action.hpp"

namespace {

using namespace brindlex::host;

// What the hosted extension lets the page pick.
const SimulatorChoices& choices() {
  // A local static, so the choices are built once, on first use, and the reference stays good for
  // the whole run.
  static const SimulatorChoices made = SimulatorChoices::of(hostedBrindlex());
  return made;
}

// The action a body names, in a compact form: "tap lockScreen PauseRecordingIntent",
// "settings textSize=AX2", or "error: <message>".
std::string readBody(std::string_view body) {
  // A malformed pair stops here, before the fields are read as an action, so its message gives a
  // position and not a field's name.
  auto fields = parseFormBody(body);
  if (!fields) return "error: " + fields.error().describe();
  auto action = parseSimulatorAction(*fields, choices());
  if (!action) return "error: " + action.error().describe();
  return std::visit(
      [](const auto& value) -> std::string {
        using A = std::decay_t<decltype(value)>;
        // A is the alternative's bare type: without the decay it would be a const reference, and
        // none of these comparisons would hold.
        if constexpr (std::is_same_v<A, TapIntent>) {
          return "tap " + std::string(value.surface.name) + " " + value.intent;
        } else if constexpr (std::is_same_v<A, TapLink>) {
          return "tap " + std::string(value.surface.name) + " " + value.url;
        } else if constexpr (std::is_same_v<A, StartCall>) {
          return "startCall";
        } else if constexpr (std::is_same_v<A, EndCall>) {
          return "endCall";
        } else if constexpr (std::is_same_v<A, SkipClock>) {
          // The cast drops any fraction, so an hour prints as 3600 with no decimals.
          return "skipClock " + std::to_string(static_cast<int>(value.seconds));
        } else if constexpr (std::is_same_v<A, RotatePushToken>) {
          return "rotateToken";
        } else if constexpr (std::is_same_v<A, SetOffline>) {
          return value.offline ? "offline" : "online";
        } else if constexpr (std::is_same_v<A, ChangeOtherApp>) {
          // Indexed by the enum's number, so the words must stand in the order of the kinds: start
          // 0, end 1, relevance 2. A new kind needs its word here, or the index runs past the
          // array.
          const char* kinds[] = {"start", "end", "relevance"};
          std::string out = "otherApp " + value.app + " " + kinds[static_cast<int>(value.kind)];
          // to_string writes six decimals and five characters are kept: 75 becomes 75.000000 and
          // then 75.00, 12.5 becomes 12.50, and 100 becomes 100.0. The expected lines rely on that
          // cut.
          if (value.relevanceScore) out += " " + std::to_string(*value.relevanceScore).substr(0, 5);
          return out;
        } else if constexpr (std::is_same_v<A, ChangePhone>) {
          // The parts print in a fixed order whatever the order in the body:
          // alwaysOn=off&standBy=off reads as phone standBy=off lit.
          std::string out = "phone";
          if (value.standBy) out += " standBy=" + std::string(name(*value.standBy));
          // There are three states: a body that leaves night out prints nothing, which tells it
          // apart from one that turns night off and prints day.
          if (value.night) out += *value.night ? " night" : " day";
          if (value.alwaysOn) out += *value.alwaysOn ? " alwaysOn" : " lit";
          return out;
        } else {
          // Reached by the one alternative left, the settings change. An action type added to the
          // variant without a branch of its own lands here too, and fails to compile unless it has
          // these members.
          std::string out = "settings";
          // Fields left out of the body stay unset and print nothing, so action=settings alone
          // gives the bare word settings.
          if (value.textSize) out += " textSize=" + std::string(shortName(*value.textSize));
          if (value.locale) out += " locale=" + *value.locale;
          if (value.family) out += " family=" + std::string(platform::name(*value.family));
          if (value.system) out += " system=" + value.system->toString();
          return out;
        }
      },
      *action);
}

TEST(SimulatorAction, ReadsEachActionFromItsFixedLists) {
  // Besides at least one body for each action, the rows vary the form: fields in another order, a
  // link percent-encoded or plain, and a trailing & that adds no field. A start is accepted with a
  // relevance and without one.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"action=tap&surface=lockScreen&intent=PauseRecordingIntent", "tap lockScreen PauseRecordingIntent"},
      {"action=tap&surface=islandExpanded&intent=StopRecordingIntent", "tap islandExpanded StopRecordingIntent"},
      {"surface=widget&url=brindlex%3A%2F%2Frecord&action=tap", "tap widget brindlex://record"},
      {"action=tap&surface=islandMinimal&url=brindlex://home", "tap islandMinimal brindlex://home"},
      {"action=startCall", "startCall"},
      {"action=endCall&", "endCall"},
      {"action=settings&textSize=AX2", "settings textSize=AX2"},
      {"action=settings&locale=ja&family=accessoryRectangular&system=16.4",
       "settings locale=ja family=accessoryRectangular system=16.4"},
      {"action=settings", "settings"},
      {"action=skipClock&seconds=3600", "skipClock 3600"},
      {"action=skipClock&seconds=14400", "skipClock 14400"},
      {"action=rotateToken", "rotateToken"},
      {"action=goOffline", "offline"},
      {"action=goOnline", "online"},
      {"action=otherApp&app=a&change=start", "otherApp a start"},
      {"action=otherApp&app=b&change=start&relevance=75", "otherApp b start 75.00"},
      {"action=otherApp&change=relevance&relevance=12.5&app=a", "otherApp a relevance 12.50"},
      {"action=otherApp&app=a&change=relevance&relevance=100", "otherApp a relevance 100.0"},
      {"action=otherApp&app=b&change=end", "otherApp b end"},
      {"action=phone&standBy=fullScreen&night=on", "phone standBy=fullScreen night"},
      {"action=phone&alwaysOn=off&standBy=off", "phone standBy=off lit"},
      {"action=phone&alwaysOn=on", "phone alwaysOn"},
      // Another app's activity opens that app, from wherever it is shown.
      {"action=tap&surface=islandMinimals&url=standin-a://activity", "tap islandMinimals standin-a://activity"},
      {"action=tap&surface=lockScreen&url=standin-b://activity", "tap lockScreen standin-b://activity"},
      {"action=tap&surface=standBy&intent=PauseRecordingIntent", "tap standBy PauseRecordingIntent"},
  };
  // EXPECT lets the loop go on after a mismatch, and the streamed body says which row failed.
  for (const auto& [body, expected] : cases) EXPECT_EQ(readBody(body), expected) << body;
}

// Three kinds of refusal are covered: a field that is missing or repeated, a value off its list,
// and a field that doesn't go with the action. Some depend on another field: a listed intent is
// still refused on islandCompact, and relevance is needed for a relevance change, optional for a
// start and refused for an end.
TEST(SimulatorAction, RefusesWhatIsNotOnItsListsNamingTheFieldButNotRepeatingTheValue) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "error: action: missing"},
      {"action=record",
       "error: action: not one of tap, startCall, endCall, settings, skipClock, rotateToken, goOffline, goOnline, "
       "otherApp, phone"},
      {"action=Tap&surface=widget&url=brindlex://record",
       "error: action: not one of tap, startCall, endCall, settings, skipClock, rotateToken, goOffline, goOnline, "
       "otherApp, phone"},
      {"action=tap&intent=PauseRecordingIntent", "error: surface: missing"},
      {"action=tap&surface=homeScreen&url=brindlex://record",
       "error: surface: not one of widget, lockScreen, islandExpanded, islandCompact, islandMinimal, islandMinimals, "
       "standBy"},
      {"action=tap&surface=lockScreen", "error: a tap takes exactly one of intent and url"},
      {"action=tap&surface=lockScreen&intent=PauseRecordingIntent&url=brindlex://home",
       "error: a tap takes exactly one of intent and url"},
      {"action=tap&surface=lockScreen&intent=pauseRecordingIntent",
       "error: intent: not one of PauseRecordingIntent, ResumeRecordingIntent, StopRecordingIntent"},
      {"action=tap&surface=lockScreen&intent=..%2F..%2Fetc%2Fpasswd",
       "error: intent: not one of PauseRecordingIntent, ResumeRecordingIntent, StopRecordingIntent"},
      // Compact and minimal presentations and the widget have no buttons.
      {"action=tap&surface=islandCompact&intent=PauseRecordingIntent",
       "error: surface: has no buttons: intents are tapped on lockScreen, islandExpanded, standBy"},
      {"action=tap&surface=widget&url=https://example.com",
       "error: url: not one of brindlex://record, brindlex://home, standin-a://activity, standin-b://activity"},
      {"action=tap&surface=widget&url=brindlex://record/extra",
       "error: url: not one of brindlex://record, brindlex://home, standin-a://activity, standin-b://activity"},
      {"action=settings&textSize=xS", "error: textSize: not one of L, xL, xxL, xxxL, AX1, AX2, AX3, AX4, AX5"},
      {"action=settings&locale=en-US", "error: locale: not one of en, de, es, fr, ja"},
      {"action=settings&family=systemLarge",
       "error: family: not one of systemSmall, accessoryCircular, accessoryRectangular"},
      {"action=settings&system=15.0", "error: system: not one of 17.2, 17.0, 16.4"},
      {"action=startCall&surface=widget", "error: surface: not a field of the startCall action"},
      {"action=settings&intent=PauseRecordingIntent", "error: intent: not a field of the settings action"},
      {"action=tap&action=startCall", "error: action: given more than once"},
      {"action=skipClock", "error: seconds: missing"},
      {"action=skipClock&seconds=-3600", "error: seconds: not one of 900, 3600, 14400"},
      {"action=skipClock&seconds=3600&surface=widget", "error: surface: not a field of the skipClock action"},
      {"action=otherApp&change=start", "error: app: missing"},
      {"action=otherApp&app=c&change=start", "error: app: not one of a, b"},
      {"action=otherApp&app=a", "error: change: missing"},
      {"action=otherApp&app=a&change=pause", "error: change: not one of start, end, relevance"},
      {"action=otherApp&app=a&change=relevance", "error: relevance: missing"},
      {"action=otherApp&app=a&change=end&relevance=5", "error: relevance: not taken by an end"},
      // Only plain decimals within 0 to 100: no signs, exponents, infinities, spaces or trailing text.
      {"action=otherApp&app=a&change=start&relevance=101", "error: relevance: not a decimal number from 0 to 100"},
      {"action=otherApp&app=a&change=start&relevance=-1", "error: relevance: not a decimal number from 0 to 100"},
      {"action=otherApp&app=a&change=start&relevance=1e2", "error: relevance: not a decimal number from 0 to 100"},
      {"action=otherApp&app=a&change=start&relevance=inf", "error: relevance: not a decimal number from 0 to 100"},
      {"action=otherApp&app=a&change=start&relevance=nan", "error: relevance: not a decimal number from 0 to 100"},
      {"action=otherApp&app=a&change=start&relevance=5x", "error: relevance: not a decimal number from 0 to 100"},
      {"action=otherApp&app=a&change=start&relevance=", "error: relevance: not a decimal number from 0 to 100"},
      {"action=otherApp&app=a&change=start&relevance=+5", "error: relevance: not a decimal number from 0 to 100"},
      {"action=phone&standBy=on", "error: standBy: not one of off, fullScreen, widgets"},
      {"action=phone&night=true", "error: night: not one of on, off"},
      {"action=phone&alwaysOn=1", "error: alwaysOn: not one of on, off"},
      {"action=phone&app=a", "error: app: not a field of the phone action"},
      // A made-up field name is not repeated back.
      {"action=startCall&%3Cscript%3E=1", "error: a field: not a field of the startCall action"},
  };
  // The full line is compared, so a message that also repeated the refused value would fail, which
  // a search for the field's name would not notice.
  for (const auto& [body, expected] : cases) EXPECT_EQ(readBody(body), expected) << body;
}

// The places a tap lands are the surface table's: each surface the simulator draws by its name
// and the table's words for it, buttons where the table puts them; and each screen of the
// phone showing several of the table's surfaces, which every other surface shows in.
TEST(SimulatorAction, TapsLandOnTheSurfacesOfTheOneTable) {
  // Walks the table itself and not a list kept here, so a row added there is checked without a
  // change to this test.
  for (const SurfaceDescription& row : surfaceTable()) {
    SCOPED_TRACE(row.name);
    // A place comes back for each kind, drawn in the simulator or not; the branch below decides
    // which place is right.
    const TapSurface& place = tapSurfaceOf(row.kind);
    // A kind with no drawing of its own has to land on some other surface. Any other passes here;
    // the pairs after the loop name the exact place for several kinds.
    if (!row.inSimulator) {
      EXPECT_FALSE(place.kind == row.kind) << "drawn in the place of another";
      continue;
    }
    EXPECT_EQ(place.kind, row.kind);
    EXPECT_EQ(place.name, row.name);
    EXPECT_EQ(place.description, row.description);
    EXPECT_EQ(place.hasButtons, row.hasButtons);
    // Sends the row's name back through the parser, so a surface that the lookup knows but a form
    // body can't name fails here.
    const std::string link = "action=tap&url=brindlex://home&surface=" + std::string(row.name);
    EXPECT_EQ(readBody(link), "tap " + std::string(row.name) + " brindlex://home");
  }
  // Several kinds may share one place: the leading part of the compact island is tapped as
  // islandCompact, and the dimmed Lock Screen as lockScreen.
  EXPECT_EQ(tapSurfaceOf(SurfaceKind::islandCompactLeading).name, "islandCompact");
  EXPECT_EQ(tapSurfaceOf(SurfaceKind::islandMinimalDetached).name, "islandMinimals");
  EXPECT_EQ(tapSurfaceOf(SurfaceKind::standBySmall).name, "standBy");
  // Whether an intent is accepted depends on the place the tap lands on, so the full-screen kind
  // must lead to one with buttons, as the standBy tap in the first table needs.
  EXPECT_TRUE(tapSurfaceOf(SurfaceKind::standByFullScreen).hasButtons);
  EXPECT_EQ(tapSurfaceOf(SurfaceKind::alwaysOnLockScreen).name, "lockScreen");
}

TEST(FormFields, DecodesPairsInOrderWithRepeatsKept) {
  // A + stands for a space, so a literal plus has to come as %2b: %41%2b gives A+. A name with
  // nothing after its = is a pair with an empty value, not an error.
  auto fields = parseFormBody("a=1&b=two+words&a=%41%2b&empty=");
  ASSERT_TRUE(fields.has_value());
  // The second a stays a pair of its own. If the decoder folded repeats, parseSimulatorAction
  // couldn't refuse an action given more than once.
  const FormFields expected{{"a", "1"}, {"b", "two words"}, {"a", "A+"}, {"empty", ""}};
  EXPECT_EQ(*fields, expected);
}

TEST(FormFields, RefusesMalformedPairsByPosition) {
  // Positions count from 1, so the lone b in a=1&b is field 2. Names are decoded like values,
  // which is why a%=1 fails on its escape.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"a=1&b", "form field 2 has no '='"},
      {"=1", "form field 1 has no name"},
      {"a=%4", "form field 1 has a '%' not followed by two hex digits"},
      {"a=1&b=%zz", "form field 2 has a '%' not followed by two hex digits"},
      {"a%=1", "form field 1 has a '%' not followed by two hex digits"},
  };
  for (const auto& [body, expected] : cases) {
    auto fields = parseFormBody(body);
    // Fatal, because error() may be asked for only when the parse failed.
    ASSERT_FALSE(fields.has_value()) << body;
    EXPECT_EQ(fields.error().describe(), expected) << body;
  }
}

TEST(ChangeSettings, ReplacesOnlyTheFieldsGiven) {
  SimulatorSettings settings;
  // Set on the input so the result can be seen to start from these settings and not from fresh
  // ones.
  settings.locale = "fr";
  // Only textSize gets a value; the fields left unset must not overwrite anything.
  ChangeSettings change;
  change.textSize = ContentSizeCategory::accessibility3;
  const SimulatorSettings next = change.appliedTo(settings);
  EXPECT_EQ(next.textSize, ContentSizeCategory::accessibility3);
  EXPECT_EQ(next.locale, "fr");
  // Compared with the input and not with literals, so these checks hold whatever the defaults are.
  EXPECT_EQ(next.family, settings.family);
  EXPECT_EQ(next.system, settings.system);
}

}  // namespace
