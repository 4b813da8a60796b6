// The host's requests answered for the extension's own bundle, strings and intents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extension/entry/extension_request_handler.hpp"
#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "extension/start_widget/start_recording_view.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/view/view_json.hpp"
#include "platform/widget/host/widget_host_request_handler.hpp"

namespace brindlex {
namespace {

using platform::WidgetHostRequestHandler;

// The quarter second is exact in binary, so the timeline and snapshot tests can look for
// 712000000.25 as text without any rounding.
constexpr platform::Date now{712000000.25};
const std::string kind = "org.example.brindlex.StartRecording";

class ExtensionRequestHandlerTest : public ::testing::Test {
 protected:
  // The clock is fixed so that dates in responses can be compared as literal text. The perform
  // hook holds the raw pointer, so the vector must stay alive and in place for as long as the
  // handler may be asked to perform an intent.
  static WidgetHostRequestHandler makeHandler(std::vector<std::string>* performed) {
    WidgetHostRequestHandler::Options options;
    options.clock = platform::Clock::fixed(now);
    options.performIntent =
        [performed](const platform::IntentCatalog::Entry& entry) -> std::expected<platform::IntentResult, std::string> {
      performed->emplace_back(entry.typeName);
      return platform::IntentResult::result();
    };
    return makeExtensionRequestHandler(std::move(options));
  }

  // Boils a response down to one string for the table: "ok", the error's kind, or the whole text
  // when it doesn't parse. A parsed response must hold "ok" and, unless that is true, a string at
  // error.kind, since the lookups are dereferenced directly.
  std::string kindOf(const std::string& response) {
    platform::JsonDocument document;
    const auto root = document.parse(response);
    if (!root) return "unparsable: " + response;
    if (root->find("ok")->boolean() == true) return "ok";
    return std::string(*root->find("error")->find("kind")->string());
  }

  // Must stay above the handler: members are initialised in order of declaration and destroyed in
  // reverse, so the hook's pointer refers to a live vector for the handler's whole life.
  std::vector<std::string> performed;
  WidgetHostRequestHandler handler = makeHandler(&performed);
};

TEST_F(ExtensionRequestHandlerTest, AnswersEachRequestWithItsKindOfResponse) {
  const std::string staticWidget = R"("kind":")" + kind + R"(")";
  struct Case {
    std::string request;
    const char* kind;
  };
  // The failing activity rows each change one thing in a request that is otherwise accepted: a
  // capital letter in the phase, a missing elapsed, a null phase, a number as title, a detail of
  // 5000 characters. The render row asks for systemMedium, which the description doesn't list as
  // supported, and is answered all the same.
  const Case cases[] = {
      {R"({"op":"describe"})", "ok"},
      {R"({"op":"placeholder",)" + staticWidget + R"(,"family":"systemSmall"})", "ok"},
      {R"({"op":"snapshot",)" + staticWidget + R"(,"family":"accessoryCircular"})", "ok"},
      {R"({"op":"timeline",)" + staticWidget + R"(,"family":"accessoryRectangular"})", "ok"},
      {R"({"op":"render",)" + staticWidget + R"(,"family":"systemMedium","entry":{"date":1}})", "ok"},
      {R"({"op":"activity","attributes":{"title":"Walk"},"contentState":{"phase":"paused","elapsed":61}})", "ok"},
      {R"({"op":"activity","attributes":{"title":"Walk"},"contentState":{"phase":"Paused","elapsed":61}})",
       "dataCorrupted"},
      {R"({"op":"activity","attributes":{"title":"Walk"},"contentState":{"phase":"paused"}})", "keyNotFound"},
      {R"({"op":"activity","attributes":{"title":"Walk"},"contentState":{"phase":null,"elapsed":1}})", "valueNotFound"},
      {R"({"op":"activity","attributes":{"title":7},"contentState":{"phase":"saved","elapsed":1}})", "typeMismatch"},
      {R"({"op":"activity","attributes":{"title":"Walk"},"contentState":{"phase":"saved","elapsed":1,)"
       R"("detail":")" +
           std::string(5000, 'd') + R"("}})",
       "activityDataTooLarge"},
      {R"({"op":"timeline","kind":"org.example.brindlex.Other","family":"systemSmall"})", "unknownWidget"},
      {R"({"op":"perform","intent":"PauseRecordingIntent"})", "ok"},
      {R"({"op":"perform","intent":"ResumeRecordingIntent"})", "ok"},
      {R"({"op":"perform","intent":"StopRecordingIntent"})", "ok"},
      {R"({"op":"perform","intent":"StartRecordingIntent"})", "unknownIntent"},
      {R"({"op":"launch"})", "unknownOperation"},
      {"{\"op\"", "malformedRequest"},
  };
  for (const Case& c : cases) {
    // Cut to 200 characters so that the row with the 5000-character detail doesn't flood a
    // failure's output.
    SCOPED_TRACE(c.request.substr(0, 200));
    EXPECT_EQ(kindOf(handler.handle(c.request)), c.kind);
  }
  // One handler served the whole table, so the list shows the calls in row order.
  // StartRecordingIntent is missing from it because an unknown intent is answered without calling
  // the hook.
  EXPECT_EQ(performed,
            (std::vector<std::string>{"PauseRecordingIntent", "ResumeRecordingIntent", "StopRecordingIntent"}));
}

// The parameter names the part of the request that failed to decode, and the coding path starts
// inside that part: it is ["phase"], not ["contentState","phase"]. The request's id comes back
// even on failure.
TEST_F(ExtensionRequestHandlerTest, ACapitalisedPhaseIsCorruptedDataAtThePhase) {
  EXPECT_EQ(handler.handle(R"({"id":4,"op":"activity","attributes":{"title":"Walk"},)"
                           R"("contentState":{"phase":"Recording","elapsed":3}})"),
            R"({"id":4,"ok":false,"error":{"kind":"dataCorrupted","message":"invalid raw value \"Recording\"",)"
            R"("parameter":"contentState","codingPath":["phase"]}})");
}

// The English answer is compared whole, which also fixes the order of widgets and keys. The German
// one is searched just for the two texts that the locale changes.
TEST_F(ExtensionRequestHandlerTest, DescribesBothWidgetsLocalizedForTheRequest) {
  EXPECT_EQ(handler.handle(R"({"id":1,"op":"describe","locale":"en-US"})"),
            R"({"id":1,"ok":true,"result":{"widgets":[{"type":"static","kind":")" + kind +
                R"(","displayName":"Record","description":"Start a new recording with one tap.",)"
                R"("supportedFamilies":["systemSmall","accessoryCircular","accessoryRectangular"]},)"
                R"({"type":"activity","attributesType":"RecordingActivityAttributes"}]}})");
  const std::string german = handler.handle(R"({"id":1,"op":"describe","locale":"de"})");
  EXPECT_NE(german.find(R"("displayName":"Aufnehmen","description":"Mit einem Tippen eine neue Aufnahme starten.")"),
            std::string::npos)
      << german;
}

// A timeline carries a list of entries and a reload policy, while a snapshot carries a single
// entry and no policy. Both take their date from the fixed clock.
TEST_F(ExtensionRequestHandlerTest, TimelineIsOneEntryDatedNowNeverReloaded) {
  EXPECT_EQ(handler.handle(R"({"id":1,"op":"timeline","kind":")" + kind + R"(","family":"systemSmall"})"),
            R"({"id":1,"ok":true,"result":{"entries":[{"date":712000000.25}],"policy":{"kind":"never"}}})");
  EXPECT_EQ(handler.handle(R"({"id":2,"op":"snapshot","kind":")" + kind + R"(","family":"systemSmall"})"),
            R"({"id":2,"ok":true,"result":{"entry":{"date":712000000.25}}})");
}

// The expected JSON comes from calling the view directly, so this checks that family and system
// version reach the view's environment, not what the view looks like. The request gives no locale,
// so the environment here keeps its default one too.
TEST_F(ExtensionRequestHandlerTest, RendersTheViewOfTheFamilyAndSystemAsked) {
  for (const platform::WidgetFamily family : platform::allWidgetFamilies) {
    for (const char* version : {"16.4", "17.0"}) {
      SCOPED_TRACE(std::string(platform::name(family)) + " " + version);
      platform::Environment environment;
      environment.widgetFamily = family;
      environment.systemVersion = *platform::SystemVersion::parse(version);
      const std::string expected = platform::toJson(StartRecordingView{}.body(environment));
      EXPECT_EQ(handler.handle(R"({"id":1,"op":"render","kind":")" + kind + R"(","family":")" +
                               std::string(platform::name(family)) + R"(","systemVersion":")" + version + "\"}"),
                R"({"id":1,"ok":true,"result":{"view":)" + expected + "}}");
    }
  }
}

TEST_F(ExtensionRequestHandlerTest, ActivityAnswersTheLockScreenAndTheWholeDynamicIsland) {
  // The empty third field matches a request that leaves that key out: an absent optional decodes
  // to nothing rather than failing.
  const platform::ActivityViewContext<RecordingActivityAttributes> context{
      {"Walk"}, {Phase::interrupted, 75, std::nullopt, std::string("Call")}};
  platform::Environment environment;
  environment.systemVersion = {16, 4, 0};
  environment.locale = platform::Locale::named("fr");
  const auto configuration = RecordingLiveActivityWidget{}.body();
  const std::string expected = R"({"id":1,"ok":true,"result":{"attributesType":"RecordingActivityAttributes",)"
                               R"("lockScreen":)" +
                               platform::toJson(configuration.lockScreen(context, environment)) +
                               R"(,"dynamicIsland":)" +
                               platform::toJson(configuration.dynamicIsland(context, environment)) + "}}";
  const std::string response =
      handler.handle(R"({"id":1,"op":"activity","systemVersion":"16.4","locale":"fr","attributes":{"title":"Walk"},)"
                     R"("contentState":{"phase":"interrupted","elapsed":75,"detail":"Call"}})");
  // Both sides come from the same widget configuration, so a setting lost there would be lost from
  // both and still compare equal. The two searches that follow catch that for the URL and the
  // keyline tint.
  EXPECT_EQ(response, expected);
  EXPECT_NE(response.find(R"("widgetURL":"brindlex://home")"), std::string::npos);
  EXPECT_NE(response.find(R"("keylineTint":{"name":"accentYellow")"), std::string::npos);
}

}  // namespace
}  // namespace brindlex
