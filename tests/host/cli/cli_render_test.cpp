// render: one surface as a view tree, its JSON form, or SVG.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cli_test_support.hpp"
#include "extension/entry/extension_request_handler.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/widget/host/json_value_writing.hpp"
#include "tests/support/deep_view.hpp"
#include "tests/support/svg_document.hpp"

namespace brindlex::host {
namespace {

using testing_support::run;
using testing_support::stateOfSize;

// Runs the render command in-process and checks the text it prints against expected lines, parsed
// SVG, or the trees the extension itself answers with. Most tests pass arguments to `run` and read
// the exit code, output and error of the result; the one on depth calls `runCli` so it can supply
// another extension. `processAnswer` and `memberJson` work as a pair: the first asks the
// extension's request handler for an activity, the second cuts one member out of the answer for
// comparison. Refused arguments exit with 2, while data that can't be decoded, carried or drawn
// exits with 1.
const std::string pausedState = R"({"phase":"paused","elapsed":754,"runningSince":720000000})";

// Matches whole lines, indentation included, by searching for the line between two newlines. The
// newline put before the text lets the first line match as well: in "ab\ncd\n" the line "ab" is
// found, but "b" is not. A last line without a newline after it is not found.
bool hasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The state's 754 elapsed seconds are 12 × 60 + 34, hence the fixed "12:34". The locale is given
// because "Paused" is translated text.
TEST(CliRender, TreeOfAPausedLockScreenShowsTheFixedClockAndResumeButton) {
  const CliRun result =
      run({"render", "lockScreen", "--state", pausedState, "--title", "Morning walk", "--locale", "en"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  for (const std::string line : {
           "HStack(alignment: center, spacing: 12)",
           "      Image(systemName: \"pause.circle.fill\")",
           "    Text(verbatim: \"Morning walk\")",
           "      Text(verbatim: \"Paused\")",
           "      Conditional(branch: second)",
           "        Text(verbatim: \"12:34\")",
           ".padding(all, 16)",
           ".widgetURL(\"brindlex://home\")",
       }) {
    // The failure message carries the whole output, since a changed indentation is hard to spot
    // from the missing line alone.
    EXPECT_TRUE(hasLine(result.out, line)) << line << "\nin:\n" << result.out;
  }
  // Neither name contains the other, so finding the resume intent can't hide a pause button that
  // was drawn by mistake.
  EXPECT_NE(result.out.find("ResumeRecordingIntent"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("PauseRecordingIntent"), std::string::npos);
}

TEST(CliRender, BeforeIOS17ThePausedLockScreenHasNoButtons) {
  const CliRun result = run({"render", "lockScreen", "--state", pausedState, "--system", "16.4"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Searching for the bare word "Intent" rules out the pause and resume intents in one check.
  EXPECT_EQ(result.out.find("Intent"), std::string::npos) << result.out;
}

TEST(CliRender, StatusTextFollowsTheLocale) {
  const CliRun english = run({"render", "lockScreen", "--state", pausedState, "--locale", "en"});
  const CliRun german = run({"render", "lockScreen", "--state", pausedState, "--locale", "de"});
  ASSERT_EQ(german.exitCode, 0) << german.err;
  EXPECT_NE(english.out, german.out);
  // The German wording isn't pinned, only that the English line is gone. The line searched for has
  // the indentation that the English tree is shown to have in the paused Lock Screen test.
  EXPECT_FALSE(hasLine(german.out, "      Text(verbatim: \"Paused\")")) << german.out;
}

TEST(CliRender, EachIslandPresentationAlone) {
  const std::string recording = R"({"phase":"recording","elapsed":5,"runningSince":720000000})";
  const CliRun expanded = run({"render", "expanded", "--state", recording});
  ASSERT_EQ(expanded.exitCode, 0) << expanded.err;
  // The leading region has to come first, so it is checked at the very start of the output; the
  // other three may follow in any order.
  EXPECT_TRUE(expanded.out.starts_with("region(leading, priority: 0)\n")) << expanded.out;
  for (const std::string region :
       {"region(center, priority: 0)", "region(trailing, priority: 0)", "region(bottom, priority: 0)"}) {
    EXPECT_TRUE(hasLine(expanded.out, region)) << region;
  }

  const CliRun leading = run({"render", "compactLeading", "--state", recording});
  const CliRun minimal = run({"render", "minimal", "--state", recording});
  ASSERT_EQ(leading.exitCode, 0) << leading.err;
  // The compact leading end and the minimal presentation draw the same view, so their outputs must
  // be equal to the byte.
  EXPECT_EQ(leading.out, minimal.out);

  const CliRun trailing = run({"render", "compactTrailing", "--state", recording});
  ASSERT_EQ(trailing.exitCode, 0) << trailing.err;
  // A running recording shows a timer text that counts by itself, unlike the fixed clock of the
  // paused state.
  EXPECT_NE(trailing.out.find("Text(timer"), std::string::npos) << trailing.out;
  EXPECT_NE(trailing.out.find("maxWidth: 56"), std::string::npos) << trailing.out;

  // The whole pill: both ends, each indented under its name.
  const CliRun compact = run({"render", "compact", "--state", recording});
  ASSERT_EQ(compact.exitCode, 0) << compact.err;
  EXPECT_TRUE(compact.out.starts_with("compactLeading\n  ")) << compact.out;
  EXPECT_NE(compact.out.find("\ncompactTrailing\n  "), std::string::npos) << compact.out;
}

// A single presentation is written as one object, while the expanded island is an array with one
// entry per region, each with its position and priority.
TEST(CliRender, JsonFormIsOneDocument) {
  const CliRun result = run({"render", "minimal", "--state", pausedState, "--format", "json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("{\"kind\":")) << result.out;
  EXPECT_TRUE(result.out.ends_with("}\n"));
  EXPECT_NE(result.out.find("pause.circle.fill"), std::string::npos);

  const CliRun expanded = run({"render", "expanded", "--state", pausedState, "--format", "json"});
  ASSERT_EQ(expanded.exitCode, 0) << expanded.err;
  EXPECT_TRUE(expanded.out.starts_with("[{\"position\":\"leading\",\"priority\":0,\"content\":{")) << expanded.out;
}

// The same state arrives in three ways: inside a push payload in a file, bare on standard input,
// and inline. Equal outputs show that the `aps` wrapper is removed and that the source makes no
// difference.
TEST(CliRender, StateMayComeFromAFileOrStandardInputAsAPushPayload) {
  testing_support::TemporaryFolder folder;
  const auto file = folder.path() / "payload.json";
  // The stream is a temporary, so the file is written and closed before the command opens it.
  std::ofstream(file) << R"({"aps":{"event":"update","content-state":)" << pausedState << "}}";
  const CliRun fromFile = run({"render", "minimal", "--state", "@" + file.string()});
  const CliRun fromInput = run({"render", "minimal", "--state", "@-"}, pausedState);
  const CliRun inline_ = run({"render", "minimal", "--state", pausedState});
  ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
  ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err;
  EXPECT_EQ(fromFile.out, inline_.out);
  EXPECT_EQ(fromInput.out, inline_.out);
}

// Widgets are drawn without an activity, so leaving out `--state` must not be an error for them.
TEST(CliRender, WidgetFamiliesNeedNoState) {
  const CliRun small = run({"render", "systemSmall"});
  ASSERT_EQ(small.exitCode, 0) << small.err;
  EXPECT_NE(small.out.find("\"waveform\""), std::string::npos) << small.out;
  EXPECT_NE(small.out.find("brindlex://record"), std::string::npos);
  const CliRun circular = run({"render", "accessoryCircular"});
  EXPECT_NE(circular.out.find("\"mic.fill\""), std::string::npos) << circular.out;
}

// Both formats are tried because the refusal must not depend on whether anything is going to be
// laid out. It counts as a wrong argument, hence exit code 2.
TEST(CliRender, RefusesAFamilyTheWidgetDoesNotDeclareNamingThoseItDoes) {
  for (const std::string family : {"systemMedium", "systemLarge", "systemExtraLarge", "accessoryInline"}) {
    for (const std::string format : {"svg", "tree"}) {
      const CliRun refused = run({"render", family, "--format", format});
      EXPECT_EQ(refused.exitCode, 2) << family;
      EXPECT_EQ(refused.out, "") << family;
      EXPECT_EQ(refused.err, "error: " + family +
                                 ": the widget does not declare this family; it declares systemSmall, "
                                 "accessoryCircular and accessoryRectangular\n")
          << family;
    }
  }
}

TEST(CliRender, SvgIsOneDocumentOfTheSurfaceSize) {
  struct Case {
    std::vector<std::string> arguments;
    std::string width, height, surface;
  };
  // Sizes follow the device. The Lock Screen view is 22 narrower than the phone: 430 - 22 = 408,
  // and 371 = 393 - 22 for the default. StandBy turns the phone on its side, so its width is the
  // long edge, 852 or 932.
  const Case cases[] = {
      {{"render", "lockScreen", "--state", pausedState, "--title", "<script>alert(1)</script>"},
       "371",
       "84",
       "lockScreen"},
      {{"render", "lockScreen", "--state", pausedState, "--device", "430"}, "408", "84", "lockScreen"},
      {{"render", "minimal", "--state", pausedState}, "36.67", "36.67", "islandMinimal"},
      {{"render", "systemSmall"}, "158", "158", "widget"},
      // Where else the phone shows it: the island shared (pill 36.67 + camera 125.34, gap 6,
      // circle 36.67), StandBy on its side, the always-on Lock Screen.
      {{"render", "minimalAttached", "--state", pausedState}, "204.68", "36.67", "islandMinimalAttached"},
      {{"render", "minimalDetached", "--state", pausedState}, "204.68", "36.67", "islandMinimalDetached"},
      {{"render", "standByFullScreen", "--state", pausedState, "--night"}, "852", "393", "standByFullScreen"},
      {{"render", "standBySmall", "--state", pausedState, "--device", "430"}, "932", "430", "standBySmall"},
      {{"render", "alwaysOn", "--state", pausedState, "--system", "16.4"}, "371", "84", "alwaysOnLockScreen"},
  };
  // Taken by value because the format option is appended to each case's arguments while the table
  // is const.
  for (Case c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    c.arguments.insert(c.arguments.end(), {"--format", "svg"});
    const CliRun result = run(c.arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.ends_with("</svg>\n"));
    // Parsing the output proves it well formed, which a text search could not, and lets the checks
    // read attributes whatever their order.
    auto svg = brindlex::testing_support::parseSvg(result.out);
    ASSERT_TRUE(svg.has_value()) << svg.error();
    EXPECT_EQ(svg->name, "svg");
    EXPECT_EQ(svg->attribute("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(svg->attribute("width"), c.width);
    EXPECT_EQ(svg->attribute("height"), c.height);
    EXPECT_EQ(svg->attribute("data-surface"), c.surface);
    // A hostile title is text, never an element.
    EXPECT_TRUE(svg->named("script").empty());
  }
}

// Two outputs pasted into one page: each output's clips and filters have ids no other output
// uses, so one's clip-path can't pick up the other's clip; the same command draws the same ids.
TEST(CliRender, EachSvgOutputHasIdsOfItsOwn) {
  // Draws one surface as SVG and collects the ids in it. It uses EXPECT because ASSERT returns
  // without a value, which a lambda returning a set can't do. If the output doesn't parse, the set
  // is empty and the caller's emptiness check reports it.
  const auto ids = [](const std::vector<std::string>& arguments) {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"--format", "svg"});
    const CliRun result = run(all);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    auto svg = brindlex::testing_support::parseSvg(result.out);
    std::set<std::string> found;
    if (!svg) return found;
    for (const auto* element : svg->findAll([](const auto& e) { return e.attribute("id").has_value(); })) {
      found.insert(*element->attribute("id"));
    }
    return found;
  };
  // Three entries draw the same surface and differ only in state or locale, so ids made from the
  // surface name alone would collide.
  const std::vector<std::vector<std::string>> outputs = {
      {"render", "lockScreen", "--state", pausedState},
      {"render", "lockScreen", "--state", R"({"phase":"saving","elapsed":1})"},
      {"render", "lockScreen", "--state", pausedState, "--locale", "de"},
      {"render", "expanded", "--state", pausedState},
      {"render", "compact", "--state", pausedState},
      {"render", "compactLeading", "--state", pausedState},
      {"render", "systemSmall"},
      {"render", "accessoryCircular"},
  };
  std::set<std::string> seen;
  for (const auto& arguments : outputs) {
    SCOPED_TRACE(arguments[1] + " " + arguments.back());
    const std::set<std::string> own = ids(arguments);
    ASSERT_FALSE(own.empty());
    // `insert` reports false for an id that an earlier output already had. A repeat within one
    // output goes unseen here, because `ids` has already merged it in its set.
    for (const std::string& id : own) EXPECT_TRUE(seen.insert(id).second) << id << " is another output's too";
  }
  // The command is run twice, so ids taken from a counter or from random numbers would fail here.
  EXPECT_EQ(ids(outputs.front()), ids(outputs.front()));
}

// The second case breaks no rule about night mode, since StandBy takes `--night`; only the system
// version may be blamed for it.
TEST(CliRender, SurfacesAroundThePhoneKeepToTheirOwnSystemsAndModes) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"render", "standByFullScreen", "--state", pausedState, "--system", "16.4"},
       "error: standByFullScreen shows from iOS 17.0 on, not on 16.4\n"},
      {{"render", "standBySmall", "--state", pausedState, "--system", "16.4", "--night"},
       "error: standBySmall shows from iOS 17.0 on, not on 16.4\n"},
      {{"render", "alwaysOn", "--state", pausedState, "--night"},
       "error: alwaysOn has no night mode; --night is for StandBy's surfaces\n"},
      {{"render", "systemSmall", "--night"}, "error: systemSmall is a widget; it takes no --night\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const CliRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments[1];
    EXPECT_TRUE(result.err.starts_with(message)) << result.err;
  }
  // The always-on Lock Screen is the same presentation, drawn dimmed: its tree doesn't change.
  EXPECT_EQ(run({"render", "alwaysOn", "--state", pausedState}).out,
            run({"render", "lockScreen", "--state", pausedState}).out);
  // Where the minimal presentation sits in a shared island affects the drawing, not the tree.
  EXPECT_EQ(run({"render", "minimalAttached", "--state", pausedState}).out,
            run({"render", "minimal", "--state", pausedState}).out);
}

// What the extension process answers for `activity` with this data, as a host would send it.
std::string processAnswer(const std::string& title, const std::string& state) {
  platform::WidgetHostRequestHandler::Options options;
  // The request names no locale, so the default decides the language; fixing it keeps the answer
  // independent of the machine.
  options.defaultEnvironment.locale = platform::Locale::named("en");
  auto handler = makeExtensionRequestHandler(std::move(options));
  platform::JsonWriter request;
  request.beginObject();
  request.key("op");
  request.string("activity");
  request.key("attributes");
  request.beginObject();
  request.key("title");
  request.string(title);
  request.endObject();
  request.key("contentState");
  // The state is inserted as it stands, without quoting, so it must already be valid JSON.
  request.raw(state);
  request.endObject();
  return handler.handle(std::move(request).take());
}

// One member of a parsed response, written back as compact JSON.
std::string memberJson(const std::string& response, std::initializer_list<std::string_view> path) {
  platform::JsonDocument document;
  auto value = document.parse(response).value();
  // Goes one level down per key, so {"result", "lockScreen"} reads `lockScreen` inside `result`. A
  // missing key fails at `value()` instead of giving an empty string.
  for (const std::string_view key : path) value = value.find(key).value();
  std::string out;
  platform::JsonWriter json(out);
  platform::writeJsonValue(json, value);
  return out;
}

// Compares the command with the request handler for the same title and state, byte for byte, so
// the two paths can't drift apart in content or in key order.
TEST(CliRender, DrawsTheTreesTheExtensionProcessAnswers) {
  for (const std::string& state :
       {pausedState, std::string(R"({"phase":"interrupted","elapsed":3,"detail":"Call"})")}) {
    SCOPED_TRACE(state);
    const std::string answer = processAnswer("Walk", state);
    const CliRun lockScreen = run({"render", "lockScreen", "--state", state, "--title", "Walk", "--format", "json"});
    ASSERT_EQ(lockScreen.exitCode, 0) << lockScreen.err;
    // The command ends its document with a newline that the extracted member lacks.
    EXPECT_EQ(lockScreen.out, memberJson(answer, {"result", "lockScreen"}) + "\n");
    const CliRun minimal = run({"render", "minimal", "--state", state, "--title", "Walk", "--format", "json"});
    EXPECT_EQ(minimal.out, memberJson(answer, {"result", "dynamicIsland", "minimal"}) + "\n");
  }
}

TEST(CliRender, RefusesWhatTheProcessRefusesWithItsMessage) {
  // {"title":"Voice memo"} takes 22 bytes, leaving 4074 for the content state.
  EXPECT_EQ(run({"render", "minimal", "--state", stateOfSize(4074)}).exitCode, 0);
  // One byte more than the state accepted above: 22 + 4075 = 4097. With no `--title` given, the
  // command falls back to "Voice memo", the title handed to `processAnswer` below.
  const CliRun over = run({"render", "minimal", "--state", stateOfSize(4075)});
  EXPECT_EQ(over.exitCode, 1);
  EXPECT_EQ(over.out, "");
  const std::string processError = memberJson(processAnswer("Voice memo", stateOfSize(4075)), {"error", "message"});
  // The member comes back as a JSON string, so its first and last characters, the quotes, are cut
  // off before comparing.
  EXPECT_EQ(over.err, "error: " + processError.substr(1, processError.size() - 2) + "\n");
  EXPECT_EQ(over.err, "error: attributes and content state take 4097 bytes coded; the platform carries at most 4096\n");

  // Spacing around the state doesn't count; a push payload is measured whole, as sent.
  EXPECT_EQ(run({"render", "minimal", "--state", " " + stateOfSize(4074) + std::string(200, ' ')}).exitCode, 0);
  // The state alone would fit, but the wrapper adds 43 bytes: 4074 + 43 = 4117, over the 4096
  // limit for a payload.
  const std::string payload = R"({"aps":{"event":"update","content-state":)" + stateOfSize(4074) + "}}";
  const CliRun pushed = run({"render", "minimal", "--state", payload});
  EXPECT_EQ(pushed.exitCode, 1);
  EXPECT_EQ(pushed.err, "error: the push payload is too large: " + std::to_string(payload.size()) +
                            " bytes, more than the 4096 a push may carry\n");
}

TEST(CliRender, ATreeTooDeepToDrawWholeIsRefusedNamingTheSurfaceAndDepth) {
  std::istringstream noInput;
  CliContext context;
  context.standardInput = &noInput;
  // This extension's widget nests deeper than layout follows. `run` takes no extension, hence the
  // direct `runCli` call with its own context and an empty input.
  const HostedExtension& deep = brindlex::testing_support::tooDeepWidgetExtension();
  const CliRun drawn = runCli(deep, {"render", "systemSmall", "--format", "svg"}, context);
  EXPECT_EQ(drawn.exitCode, 1);
  EXPECT_EQ(drawn.out, "");
  EXPECT_EQ(drawn.err,
            "error: systemSmall: the view tree is deeper than layout follows (256 levels of views and modifiers): the "
            "views from depth 256 down were left out\n");
  // Its tree has no depth to follow: written whole.
  EXPECT_EQ(runCli(deep, {"render", "systemSmall", "--format", "tree"}, context).exitCode, 0);
}

// The state lacks `elapsed`. The error must give the path from the payload's root, not from the
// content state, so that it can be found in the text the user passed.
TEST(CliRender, ADecodingFailureInsideAPayloadNamesItsPathFromTheTop) {
  const CliRun result =
      run({"render", "lockScreen", "--state", R"({"aps":{"event":"update","content-state":{"phase":"paused"}}})"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "error: keyNotFound at aps.content-state.elapsed: key not found\n");
}

}  // namespace
}  // namespace brindlex::host
