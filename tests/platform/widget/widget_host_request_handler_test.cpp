/*
 * Drives a widget host request handler with JSON request lines and checks the JSON text that comes
 * back. The fixture builds the handler from a test widget bundle, a German string table, a catalog
 * of two intents, a fixed clock and a callback that records which intents it was asked to run.
 * Tests either reduce a response to its error kind, parameter and coding path, or compare the
 * exact text, which also pins member order and number format. The fixture's strings must exist
 * before the handler is built from them.
 */
#include "platform/widget/host/widget_host_request_handler.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/coder/json_document.hpp"
#include "platform/intents/app_intent.hpp"
#include "platform/widget/host/hosted_widgets.hpp"
#include "tests/platform/widget/test_widgets.hpp"

#if BRINDLEX_WITH_RUNTIME
#include <boost/asio/awaitable.hpp>
#endif

namespace platform {
namespace {

// The catalog's intent that succeeds. The fixture answers for it in its own callback, so `perform`
// is not what produces the result seen in these tests.
struct PingIntent : AppIntent<PingIntent> {
  static constexpr std::string_view typeName = "PingIntent";
  static LocalizedStringResource title() { return LocalizedStringResource::literal("Ping"); }
#if BRINDLEX_WITH_RUNTIME
  boost::asio::awaitable<IntentResult> perform() const { co_return IntentResult::result(); }
#endif
};

// Its own `perform` would succeed too; the failure comes from the fixture's callback, which
// compares the type name. Renaming it here without changing that comparison would turn the
// expected failure into a success.
struct FailingIntent : AppIntent<FailingIntent> {
  static constexpr std::string_view typeName = "FailingIntent";
  static LocalizedStringResource title() { return LocalizedStringResource::literal("Fail"); }
#if BRINDLEX_WITH_RUNTIME
  boost::asio::awaitable<IntentResult> perform() const { co_return IntentResult::result(); }
#endif
};

// The half second shows that fractions survive into the response. One half is exact in binary
// floating point, so the expected text can be written as 700000000.5 with no rounding digits.
constexpr Date now{700000000.5};

// Only "de" has a table. An English request therefore gets the keys themselves, "Counter" and
// "Counts.", while a request for "de-AT" has to fall back to "de" to find "Zähler".
Bundle germanStrings() {
  Bundle bundle;
  bundle.tables["de"].entries = {{"Counter", "Zähler"}, {"Counts.", "Zählt."}};
  return bundle;
}

class WidgetHostRequestHandlerTest : public ::testing::Test {
 protected:
  // Runs as the initializer of `handler`, so it may only use members declared above that one. The
  // callback captures `this`, which ties the handler's use to the fixture's lifetime.
  WidgetHostRequestHandler makeHandler() {
    WidgetHostRequestHandler::Options options;
    options.clock = Clock::fixed(now);
    // Applies to requests that name no locale; a "locale" member in the request overrides it.
    options.defaultEnvironment.locale = Locale::named("en");
    options.performIntent = [this](const IntentCatalog::Entry& entry) -> std::expected<IntentResult, std::string> {
      // Recorded before the failure is decided, so an intent that fails still counts as having
      // reached the callback.
      performed.emplace_back(entry.typeName);
      if (entry.typeName == "FailingIntent") return std::unexpected(std::string("the handler gave up"));
      return IntentResult::result();
    };
    // Just these two intents are in the catalog. Any other name, even "pingintent" in lower case,
    // is answered with unknownIntent and never reaches the callback.
    return WidgetHostRequestHandler(hostedWidgets(widget_test::TestBundle{}), strings,
                                    IntentCatalog::of<PingIntent, FailingIntent>(), std::move(options));
  }

  // The error kind of a response, or "ok"; and its parameter and coding path as text.
  struct Outcome {
    std::string kind;
    std::string parameter;
    std::string codingPath;
  };
  // Copies what it needs into strings, because the parsed document is local and ends with the
  // call. A null parameter or coding path becomes empty text, so the table of cases can leave
  // those columns out.
  Outcome outcome(const std::string& response) {
    JsonDocument document;
    const auto root = document.parse(response);
    EXPECT_TRUE(root.has_value()) << response;
    // EXPECT_TRUE doesn't stop the function, so this return keeps the code below from using a
    // missing root. The empty kind it gives back equals no expected kind, and the caller's check
    // fails as well.
    if (!root) return {};
    if (root->find("ok")->boolean() == true) return {"ok", "", ""};
    const JsonValue error = *root->find("error");
    Outcome result{std::string(*error.find("kind")->string()), "", ""};
    if (const auto parameter = error.find("parameter")->string()) result.parameter = *parameter;
    const JsonValue path = *error.find("codingPath");
    // Joins the keys with dots, so ["a","b"] would read "a.b". A null path has to count as size
    // zero here, leaving the text empty.
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (i > 0) result.codingPath += ".";
      result.codingPath += *path.at(i).string();
    }
    return result;
  }

  // Members are initialized in the order they are declared, so this must stay above `handler`,
  // whose initializer passes it on.
  Bundle strings = germanStrings();
  // Names in the order the callback received them. GoogleTest builds a new fixture for each test,
  // so the list starts out empty.
  std::vector<std::string> performed;
  WidgetHostRequestHandler handler = makeHandler();
};

TEST_F(WidgetHostRequestHandlerTest, AnswersEachRequestWithItsKindOfResponse) {
  struct Case {
    const char* request;
    const char* kind;
    const char* parameter = "";
    const char* codingPath = "";
  };
  // Successes come first, then refusals running from unreadable lines to bad members to failures
  // inside an operation. "test.count" lists only systemMedium as supported, yet systemSmall and
  // accessoryInline succeed: a known family is enough. An unknown family is refused even for
  // "describe", which doesn't need one. The coding path is filled only where decoding an entry,
  // attributes or content state fails.
  const Case cases[] = {
      {R"({"op":"describe"})", "ok"},
      {R"({"op":"placeholder","kind":"test.count","family":"systemMedium"})", "ok"},
      {R"({"op":"snapshot","kind":"test.count","family":"systemSmall"})", "ok"},
      {R"({"op":"timeline","kind":"test.count","family":"accessoryInline"})", "ok"},
      {R"({"op":"render","kind":"test.count","family":"systemMedium","entry":{"date":1,"count":3}})", "ok"},
      {R"({"op":"render","kind":"test.count","family":"systemMedium"})", "ok"},
      {R"({"op":"activity","attributes":{"note":"n"},"contentState":{"level":2}})", "ok"},
      {R"({"op":"activity","attributesType":"NoteAttributes","attributes":{"note":"n"},"contentState":{"level":2}})",
       "ok"},
      {R"({"op":"perform","intent":"PingIntent"})", "ok"},
      {R"({"op":"describe","unknownMember":[1,2,3]})", "ok"},
      // Keys like a member's but for a letter, its case or its length are ignored, not taken for it.
      {R"({"op":"describe","ox":"perform","Op":"perform","":1,"oP":2,"intend":3,"attributesTypes":4,"_op":5})", "ok"},

      {"", "malformedRequest"},
      {"{\"op\":", "malformedRequest"},
      {"[1,2]", "malformedRequest"},
      {"\"describe\"", "malformedRequest"},
      {R"({"op":"describe","op":"perform"})", "malformedRequest", "op"},
      {R"({"id":1,"op":"describe","attributesType":"A","id":2})", "malformedRequest", "id"},
      {R"({"id":{"a":1},"op":"describe"})", "invalidParameter", "id"},
      {R"({"id":1})", "missingParameter", "op"},
      {R"({"op":7})", "invalidParameter", "op"},
      {R"({"op":"Describe"})", "unknownOperation", "op"},
      {R"({"op":"describe","systemVersion":17})", "invalidParameter", "systemVersion"},
      {R"({"op":"describe","systemVersion":"seventeen"})", "invalidParameter", "systemVersion"},
      {R"({"op":"describe","locale":"de CH"})", "invalidParameter", "locale"},
      {R"({"op":"describe","locale":""})", "invalidParameter", "locale"},
      {R"({"op":"describe","family":"systemHuge"})", "invalidParameter", "family"},
      {R"({"op":"timeline","family":"systemSmall"})", "missingParameter", "kind"},
      {R"({"op":"timeline","kind":"test.count"})", "missingParameter", "family"},
      {R"({"op":"timeline","kind":"test.other","family":"systemSmall"})", "unknownWidget", "kind"},
      {R"({"op":"timeline","kind":3,"family":"systemSmall"})", "invalidParameter", "kind"},
      {R"({"op":"snapshot","kind":"test.count","family":"systemSmall","isPreview":"yes"})", "invalidParameter",
       "isPreview"},
      {R"({"op":"snapshot","kind":"test.count","family":"systemSmall","displaySize":{"width":-1,"height":2}})",
       "invalidParameter", "displaySize"},
      {R"({"op":"snapshot","kind":"test.count","family":"systemSmall","displaySize":{"width":1}})", "invalidParameter",
       "displaySize"},
      {R"({"op":"snapshot","kind":"test.silent","family":"systemSmall"})", "providerDidNotComplete"},
      {R"({"op":"timeline","kind":"test.silent","family":"systemSmall"})", "providerDidNotComplete"},
      {R"({"op":"render","kind":"test.count","family":"systemMedium","entry":{"count":3}})", "keyNotFound", "entry",
       "date"},
      {R"({"op":"render","kind":"test.count","family":"systemMedium","entry":{"date":"x","count":3}})", "typeMismatch",
       "entry", "date"},
      {R"({"op":"activity","contentState":{"level":2}})", "missingParameter", "attributes"},
      {R"({"op":"activity","attributes":{"note":"n"}})", "missingParameter", "contentState"},
      {R"({"op":"activity","attributes":{},"contentState":{"level":2}})", "keyNotFound", "attributes", "note"},
      {R"({"op":"activity","attributes":{"note":null},"contentState":{"level":2}})", "valueNotFound", "attributes",
       "note"},
      {R"({"op":"activity","attributes":{"note":"n"},"contentState":{"level":"high"}})", "typeMismatch", "contentState",
       "level"},
      {R"({"op":"activity","attributes":"n","contentState":{"level":1}})", "typeMismatch", "attributes"},
      {R"({"op":"activity","attributesType":"Other","attributes":{"note":"n"},"contentState":{"level":1}})",
       "unknownWidget", "attributesType"},
      {R"({"op":"perform"})", "missingParameter", "intent"},
      {R"({"op":"perform","intent":"pingintent"})", "unknownIntent", "intent"},
      {R"({"op":"perform","intent":"FailingIntent"})", "performFailed", "intent"},
  };
  // One handler answers all the cases in turn, so a request that left state behind could also show
  // up as a failure in a later case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const Outcome result = outcome(handler.handle(c.request));
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(result.parameter, c.parameter);
    EXPECT_EQ(result.codingPath, c.codingPath);
  }
}

TEST_F(WidgetHostRequestHandlerTest, EchoesAnyScalarIdAndNullWithoutOne) {
  struct Case {
    const char* id;
    const char* echoed;
  };
  // Ids come back as values, not as the text sent: 1e3 returns as 1000. The last one is 2^53 + 1,
  // which a double can't hold, so it would return as 9007199254740992 if integers passed through
  // floating point.
  const Case cases[] = {
      {"1", "1"},       {"-7", "-7"},     {"1.5", "1.5"},  {"\"a\\\"b\"", "\"a\\\"b\""},
      {"true", "true"}, {"null", "null"}, {"1e3", "1000"}, {"9007199254740993", "9007199254740993"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // One operation succeeds and the other is unknown, so the id is checked in both forms of
    // response.
    for (const std::string op : {"describe", "nothing"}) {
      const std::string response = handler.handle(std::string(R"({"id":)") + c.id + R"(,"op":")" + op + "\"}");
      // `rfind` with position 0 only matches at the start. The comma after the id matters: without
      // it, an expected 1 would also accept 1.5 or 1000.
      EXPECT_EQ(response.rfind(std::string(R"({"id":)") + c.echoed + ",", 0), 0u) << response;
    }
  }
  // Without a usable id the response still has the member, as null, whether the line parsed or
  // not.
  EXPECT_EQ(handler.handle(R"({"op":"nothing"})").rfind(R"({"id":null,"ok":false,)", 0), 0u);
  EXPECT_EQ(handler.handle("not json").rfind(R"({"id":null,"ok":false,)", 0), 0u);
}

TEST_F(WidgetHostRequestHandlerTest, DescribesTheWidgetsInOrderInTheRequestsLocale) {
  EXPECT_EQ(handler.handle(R"({"id":1,"op":"describe"})"),
            R"({"id":1,"ok":true,"result":{"widgets":[)"
            R"({"type":"static","kind":"test.count","displayName":"Counter","description":"Counts.",)"
            R"("supportedFamilies":["systemMedium"]},)"
            R"({"type":"static","kind":"test.silent","displayName":"","description":"",)"
            R"("supportedFamilies":["systemSmall","systemMedium","systemLarge"]},)"
            R"({"type":"activity","attributesType":"NoteAttributes"}]}})");
  // Austrian German has no table of its own, so this passes only through the fallback to "de".
  const std::string german = handler.handle(R"({"id":2,"op":"describe","locale":"de-AT"})");
  EXPECT_NE(german.find(R"("displayName":"Zähler","description":"Zählt.")"), std::string::npos) << german;
}

TEST_F(WidgetHostRequestHandlerTest, GivesEntriesAndPolicyInTheirCodedForm) {
  // The second entry lies 60 seconds after the fixed clock and the reload date 120 seconds after
  // it.
  EXPECT_EQ(handler.handle(R"({"id":1,"op":"timeline","kind":"test.count","family":"systemMedium"})"),
            R"({"id":1,"ok":true,"result":{"entries":[{"date":700000000.5,"count":1},)"
            R"({"date":700000060.5,"count":2}],"policy":{"kind":"after","date":700000120.5}}})");
  // The placeholder's count is the display width: the family's reference size, or the host's own.
  EXPECT_EQ(handler.handle(R"({"id":2,"op":"placeholder","kind":"test.count","family":"systemMedium"})"),
            R"({"id":2,"ok":true,"result":{"entry":{"date":700000000.5,"count":338}}})");
  EXPECT_EQ(handler.handle(R"({"id":3,"op":"placeholder","kind":"test.count","family":"systemMedium",)"
                           R"("displaySize":{"width":400,"height":200}})"),
            R"({"id":3,"ok":true,"result":{"entry":{"date":700000000.5,"count":400}}})");
  // The -1 differs from the placeholder's 338 and the timeline's 1, so it shows that the preview
  // flag changes the answer.
  EXPECT_EQ(handler.handle(R"({"id":4,"op":"snapshot","kind":"test.count","family":"systemMedium","isPreview":true})"),
            R"({"id":4,"ok":true,"result":{"entry":{"date":700000000.5,"count":-1}}})");
}

TEST_F(WidgetHostRequestHandlerTest, RendersTheEntryGivenOrThePlaceholder) {
  EXPECT_EQ(handler.handle(R"({"id":1,"op":"render","kind":"test.count","family":"systemSmall",)"
                           R"("entry":{"date":5,"count":12}})"),
            R"({"id":1,"ok":true,"result":{"view":{"kind":"text","form":"verbatim","string":"12","modifiers":[]}}})");
  // With no entry in the request the placeholder is rendered, and its count is the display width:
  // 158 for systemSmall.
  EXPECT_EQ(handler.handle(R"({"id":2,"op":"render","kind":"test.count","family":"systemSmall"})"),
            R"({"id":2,"ok":true,"result":{"view":{"kind":"text","form":"verbatim","string":"158","modifiers":[]}}})");
}

TEST_F(WidgetHostRequestHandlerTest, RendersBothActivityPresentationsInTheRequestsEnvironment) {
  // The unknown member "extra" must be ignored. "fr" comes back as the compact trailing text,
  // which shows that the request's locale, not the default "en", reaches the view.
  const std::string response = handler.handle(
      R"({"id":1,"op":"activity","locale":"fr","attributes":{"note":"hi","extra":true},"contentState":{"level":3}})");
  EXPECT_EQ(response, R"({"id":1,"ok":true,"result":{"attributesType":"NoteAttributes",)"
                      R"("lockScreen":{"kind":"text","form":"verbatim","string":"hi","modifiers":[]},)"
                      R"("dynamicIsland":{"expanded":[],)"
                      R"("compactLeading":{"kind":"text","form":"verbatim","string":"3","modifiers":[]},)"
                      R"("compactTrailing":{"kind":"text","form":"verbatim","string":"fr","modifiers":[]},)"
                      R"("minimal":{"kind":"text","form":"verbatim","string":"3","modifiers":[]},)"
                      R"("widgetURL":"test://note","keylineTint":null}}})");
}

TEST_F(WidgetHostRequestHandlerTest, RefusesActivityDataOverFourKibibytes) {
  // {"note":"…"} is 11 bytes around the text and {"level":1} 11 bytes: 4096 in all at 4074.
  const auto request = [](std::size_t noteLength, const char* spacing) {
    // The spacing goes between the colon and the note's opening quote, outside the string, so it
    // lengthens the request but not the data.
    return std::string(R"({"op":"activity","attributes":{"note":)") + spacing + "\"" + std::string(noteLength, 'x') +
           R"("},"contentState":{"level":1}})";
  };
  // The limit is inclusive: 4074 + 22 = 4096 bytes pass, and one more is refused.
  EXPECT_EQ(outcome(handler.handle(request(4074, ""))).kind, "ok");
  EXPECT_EQ(outcome(handler.handle(request(4075, ""))).kind, "activityDataTooLarge");
  // Whitespace in the request is no part of the data.
  EXPECT_EQ(outcome(handler.handle(request(4074, "      "))).kind, "ok");
  // 5000 + 22 = 5022, so the message gives the size of attributes and content state together.
  const std::string refused = handler.handle(request(5000, ""));
  EXPECT_NE(refused.find("5022 bytes"), std::string::npos) << refused;
}

TEST_F(WidgetHostRequestHandlerTest, PerformsKnownIntentsThroughThePerformerOnly) {
  EXPECT_EQ(handler.handle(R"({"id":"p","op":"perform","intent":"PingIntent"})"),
            R"({"id":"p","ok":true,"result":{}})");
  // The response is dropped because only the effect on `performed` matters here.
  static_cast<void>(handler.handle(R"({"op":"perform","intent":"Nobody"})"));
  static_cast<void>(handler.handle(R"({"op":"perform","intent":"FailingIntent"})"));
  // "Nobody" is missing because the catalog lookup refuses it before the callback runs;
  // "FailingIntent" is present because it was looked up and tried.
  EXPECT_EQ(performed, (std::vector<std::string>{"PingIntent", "FailingIntent"}));
  EXPECT_EQ(handler.handle(R"({"id":9,"op":"perform","intent":"Nobody"})"),
            R"({"id":9,"ok":false,"error":{"kind":"unknownIntent","message":"no intent is named \"Nobody\"",)"
            R"("parameter":"intent","codingPath":null}})");
}

TEST_F(WidgetHostRequestHandlerTest, ErrorsCarryKindMessageParameterAndPath) {
  // "parameter" names the request member that was being decoded, and the path leads to the key
  // inside it.
  EXPECT_EQ(handler.handle(R"({"id":1,"op":"activity","attributes":{"note":"n"},"contentState":{}})"),
            R"({"id":1,"ok":false,"error":{"kind":"keyNotFound","message":"key not found",)"
            R"("parameter":"contentState","codingPath":["level"]}})");
  // A member missing from the request itself involves no decoding, so the path is null rather than
  // an empty array.
  EXPECT_EQ(handler.handle(R"({"id":2,"op":"timeline","kind":"test.count"})"),
            R"({"id":2,"ok":false,"error":{"kind":"missingParameter","message":"the request has no \"family\"",)"
            R"("parameter":"family","codingPath":null}})");
}

TEST_F(WidgetHostRequestHandlerTest, ALineTooLongIsAnsweredWithItsLength) {
  // Called on the class with two lengths and no request text, so there is no id to echo and it is
  // null.
  EXPECT_EQ(WidgetHostRequestHandler::lineTooLong(70000, 65536),
            R"({"id":null,"ok":false,"error":{"kind":"lineTooLong",)"
            R"("message":"the line holds 70000 bytes; a request line holds at most 65536",)"
            R"("parameter":null,"codingPath":null}})");
}

TEST_F(WidgetHostRequestHandlerTest, KeepsServingAfterBadLines) {
  // Serves as the baseline: the same request must give identical text after each bad line.
  const std::string good = handler.handle(R"({"id":1,"op":"describe"})");
  // A cut-off object, bytes that are not UTF-8, mismatched brackets and a cut-off literal, each
  // stopping the parser in a different way.
  for (const char* bad : {"{", "\xff\xfe", "{\"op\":\"describe\",\"id\":[}", "nul"}) {
    EXPECT_EQ(outcome(handler.handle(bad)).kind, "malformedRequest");
    EXPECT_EQ(handler.handle(R"({"id":1,"op":"describe"})"), good);
  }
}

}  // namespace
}  // namespace platform
