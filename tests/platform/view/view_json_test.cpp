/*
 * Pins the JSON form of view trees and checks that it stays the same however and wherever it is
 * written. A table compares toJson with hand-written documents; later tests compare it with an
 * independent source, such as simdjson reading the text back, std::to_chars, a more general
 * writer, or the same part written alone. toJson returns a finished string, writeJson adds a tree
 * to a JsonWriter that may already hold an outer document, and TreeJsonWriter mixes trees, values
 * and ready-made JSON in a caller's string. The last tests repeat their writes behind prefixes of
 * many lengths, so that growth of the buffer falls at different points of the output.
 */
#include <gtest/gtest.h>

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/view/view_value_format.hpp"
#include "platform/view/views.hpp"

namespace platform {
namespace {

// As with any intent given to a button here, typeName is what ends up under "intent"; the struct's
// own name never reaches the document.
struct ResumeIntent {
  static constexpr std::string_view typeName = "ResumeRecordingIntent";
};

// JSON keeps the components as fractions at full precision: 236 / 255.0 is written as
// 0.9254901960784314 and 176 / 255.0 as 0.6901960784313725, the shortest digits that read back to
// the same doubles.
constexpr Color cream = Color::sRGB(1, 236 / 255.0, 176 / 255.0).named("accentCream");

// Tests are named by index, so what only labels the entry for someone reading the table.
struct JsonCase {
  const char* what;
  View view;
  std::string expected;
};

class ViewJsonTest : public testing::TestWithParam<JsonCase> {};

// The comparison is byte for byte: the order of keys and the absence of whitespace are part of the
// format, not just the parsed value.
TEST_P(ViewJsonTest, MatchesTheHandWrittenForm) { EXPECT_EQ(toJson(GetParam().view), GetParam().expected); }

// Fragments that recur below.
#define CENTER R"({"horizontal":"center","vertical":"center"})"
// Macros rather than constants, because the table places them between raw string literals and the
// compiler joins adjacent literals only. Both are undefined after the table. The digits must
// follow the cream constant above if that changes.
#define CREAM R"({"name":"accentCream","red":1,"green":0.9254901960784314,"blue":0.6901960784313725,"opacity":1})"

// Rules the entries share: every node ends with a "modifiers" array, even when it is empty, and a
// value that wasn't given is written as null instead of being left out. Edge sets are spelled out
// edge by edge, so horizontal becomes ["leading","trailing"]. Overloads of one modifier get
// different kinds: a fixed frame is "frame" and one with limits "flexibleFrame"; a view behind is
// "background" and a plain style "backgroundStyle".
INSTANTIATE_TEST_SUITE_P(
    Trees, ViewJsonTest,
    testing::Values(
        JsonCase{"empty", EmptyView(), R"({"kind":"empty","modifiers":[]})"},
        JsonCase{"texts",
                 Group({Text::verbatim("Walk").font(Font::headline), Text::localized("Paused").font(Font::caption),
                        Text::timer(*ClosedDateRange::between(Date{700000000.5}, Date::distantFuture), std::nullopt,
                                    false, true)
                            .font(Font::caption.monospacedDigit())}),
                 R"({"kind":"group","children":[)"
                 R"({"kind":"text","form":"verbatim","string":"Walk","modifiers":[)"
                 R"({"kind":"textFont","font":{"style":"headline","monospacedDigit":false}}]},)"
                 R"({"kind":"text","form":"localized","key":"Paused","modifiers":[)"
                 R"({"kind":"textFont","font":{"style":"caption","monospacedDigit":false}}]},)"
                 R"({"kind":"text","form":"timer","lowerBound":700000000.5,"upperBound":63113904000,)"
                 R"("pauseTime":null,"countsDown":false,"showsHours":true,"modifiers":[)"
                 R"({"kind":"textFont","font":{"style":"caption","monospacedDigit":true}}]}],"modifiers":[]})"},
        JsonCase{"stacks and spacers", VStack(HorizontalAlignment::leading, 8, {HStack({Spacer(), Spacer(8)})}),
                 R"({"kind":"vStack","alignment":"leading","spacing":8,"children":[)"
                 R"({"kind":"hStack","alignment":"center","spacing":null,"children":[)"
                 R"({"kind":"spacer","minLength":null,"modifiers":[]},)"
                 R"({"kind":"spacer","minLength":8,"modifiers":[]}],"modifiers":[]}],"modifiers":[]})"},
        JsonCase{
            "a button with its intent, style, background circle and label",
            Button(ResumeIntent{}, Image::systemName("record.fill"))
                .buttonStyle(ButtonStyle::plain)
                .background(Circle().fill(cream))
                .accessibilityLabel(Text::localized("Resume")),
            R"({"kind":"button","intent":"ResumeRecordingIntent","label":)"
            R"({"kind":"image","systemName":"record.fill","modifiers":[]},"modifiers":[)"
            R"({"kind":"buttonStyle","style":"plain"},)"
            R"({"kind":"background","alignment":)" CENTER R"(,"content":)"
            R"({"kind":"circle","fill":{"type":"color","color":)" CREAM R"(},)"
            R"("fillStyle":{"eoFill":false,"antialiased":true},"modifiers":[]}},)"
            R"({"kind":"accessibilityLabel","label":{"kind":"text","form":"localized","key":"Resume","modifiers":[]}}]})"},
        JsonCase{"a choice and a type-erased, animated symbol",
                 Conditional(ConditionalBranch::second, AnyView(Image::systemName("waveform")
                                                                    .symbolEffect(VariableColorSymbolEffect::iterative,
                                                                                  SymbolEffectOptions::repeating))),
                 R"({"kind":"conditional","branch":"second","content":{"kind":"anyView","content":)"
                 R"({"kind":"image","systemName":"waveform","modifiers":[{"kind":"symbolEffect",)"
                 R"("effect":{"type":"variableColor","fill":"iterative","reversing":false},)"
                 R"("options":{"repeating":true},"isActive":true}]},"modifiers":[]},"modifiers":[]})"},
        JsonCase{"layout modifiers",
                 Spacer()
                     .padding(Edge::horizontal, 4)
                     .padding()
                     .frame(36, std::nullopt)
                     .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading})
                     .lineLimit(1)
                     .lineLimit(std::nullopt)
                     .monospacedDigit(),
                 R"({"kind":"spacer","minLength":null,"modifiers":[)"
                 R"({"kind":"padding","edges":["leading","trailing"],"length":4},)"
                 R"({"kind":"padding","edges":["top","leading","bottom","trailing"],"length":null},)"
                 R"({"kind":"frame","width":36,"height":null,"alignment":)" CENTER R"(},)"
                 R"({"kind":"flexibleFrame","minWidth":null,"idealWidth":null,"maxWidth":"infinity",)"
                 R"("minHeight":null,"idealHeight":null,"maxHeight":"infinity",)"
                 R"("alignment":{"horizontal":"leading","vertical":"center"}},)"
                 R"({"kind":"lineLimit","limit":1},{"kind":"lineLimit","limit":null},{"kind":"monospacedDigit"}]})"},
        JsonCase{"styles, backgrounds and widget settings",
                 Image::systemName("mic.fill")
                     .foregroundStyle(HierarchicalShapeStyle::secondary)
                     .widgetAccentable()
                     .widgetURL("brindlex://record")
                     .containerBackground(Color::clear, ContainerBackgroundPlacement::widget)
                     .background(Color::clear, Edge::all)
                     .activityBackgroundTint(cream)
                     .activitySystemActionForegroundColor(std::nullopt),
                 R"({"kind":"image","systemName":"mic.fill","modifiers":[)"
                 R"({"kind":"foregroundStyle","style":{"type":"hierarchical","level":"secondary"}},)"
                 R"({"kind":"widgetAccentable","accentable":true},)"
                 R"({"kind":"widgetURL","url":"brindlex://record"},)"
                 R"({"kind":"containerBackground","style":{"type":"color","color":)"
                 R"({"name":"clear","red":0,"green":0,"blue":0,"opacity":0}},"placement":"widget"},)"
                 R"({"kind":"backgroundStyle","style":{"type":"color","color":)"
                 R"({"name":"clear","red":0,"green":0,"blue":0,"opacity":0}},)"
                 R"("ignoresSafeAreaEdges":["top","leading","bottom","trailing"]},)"
                 R"({"kind":"activityBackgroundTint","color":)" CREAM R"(},)"
                 R"({"kind":"activitySystemActionForegroundColor","color":null}]})"}),
    [](const testing::TestParamInfo<JsonCase>& param) { return "case" + std::to_string(param.index); });

#undef CENTER
#undef CREAM

// Reads back the one verbatim string of a text node's JSON.
std::string readBackString(const std::string& json) {
  // The parser owns the parsed document: root and text below both point into its memory and are
  // valid only while it lives.
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  // Failures come back as marker texts that match no expected string, so the caller's comparison
  // fails and shows which step went wrong.
  if (parser.parse(json).get(root) != simdjson::SUCCESS) return "<invalid JSON>";
  std::string_view text;
  if (root["string"].get(text) != simdjson::SUCCESS) return "<no string>";
  // Copied out because the view would dangle once the parser is destroyed on return.
  return std::string(text);
}

// Parsing the output back proves more than comparing escapes would: if a quote slipped through,
// the first case would close its string early and the reader would see a different structure or
// none.
TEST(ViewJson, HostileTextsStayInsideTheirString) {
  // std::string with an explicit length is needed for the row with a NUL: from a plain literal it
  // would stop after "nul", while the 9 bytes include the NUL and the final \x1F. Malformed UTF-8
  // reads back with one U+FFFD (EF BF BD) for each bad byte, so the overlong pair C0 AF gives two
  // and the encoded surrogate ED A0 80 gives three.
  const struct {
    std::string text;
    std::string readBack;
  } cases[] = {
      {"\"},{\"kind\":\"button\"", "\"},{\"kind\":\"button\""},
      {"back\\slash", "back\\slash"},
      {"line\nbreak\ttab\rreturn", "line\nbreak\ttab\rreturn"},
      {std::string("nul\0byte\x1F", 9), std::string("nul\0byte\x1F", 9)},
      {"</script><script>alert(1)</script>", "</script><script>alert(1)</script>"},
      {"\xE2\x80\xA8 line separator", "\xE2\x80\xA8 line separator"},
      {"bad \xFF\xFE utf-8 \xC3", "bad \xEF\xBF\xBD\xEF\xBF\xBD utf-8 \xEF\xBF\xBD"},
      {"overlong \xC0\xAF and surrogate \xED\xA0\x80",
       "overlong \xEF\xBF\xBD\xEF\xBF\xBD and surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    const std::string json = toJson(Text::verbatim(c.text));
    // The raw JSON goes into the message because the text read back doesn't show how it was
    // escaped.
    EXPECT_EQ(readBackString(json), c.readBack) << json;
  }
}

// JSON has no literal for infinity or NaN, so the writer puts their names in quotes where a number
// would stand.
TEST(ViewJson, NonFiniteNumbersAreNamedAndTheDocumentStaysValid) {
  // One tree covers both signs of infinity and NaN, in the content (the timer's dates) and in a
  // modifier (the padding's length).
  const View view = Text::timer(*ClosedDateRange::between(Date{-infinity}, Date{infinity}), Date{infinity})
                        .padding(Edge::all, std::nan(""));
  const std::string json = toJson(view);
  EXPECT_NE(json.find(R"("lowerBound":"-infinity","upperBound":"infinity","pauseTime":"infinity")"), std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("length":"nan")"), std::string::npos) << json;
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  // The searches above look at fragments only; a bare nan or infinity elsewhere would still make
  // the whole document unreadable, which this parse would catch.
  EXPECT_EQ(parser.parse(json).get(root), simdjson::SUCCESS);
}

// The test writes no comma itself: the outer JsonWriter knows it is inside an array and separates
// the two trees, so writeJson must go through the writer's own state instead of appending raw
// text.
TEST(ViewJson, AppendsToAnOuterDocument) {
  JsonWriter json;
  json.beginArray();
  writeJson(json, EmptyView());
  writeJson(json, Spacer());
  json.endArray();
  EXPECT_EQ(json.str(), R"([{"kind":"empty","modifiers":[]},{"kind":"spacer","minLength":null,"modifiers":[]}])");
}

// The general string writer, which the text writer's one-pass copy of plain texts must match.
std::string generalTextJson(std::string_view text) {
  // Bad UTF-8 is repaired first and the result escaped by the ordinary string call. The fixed text
  // around it must match the form of a verbatim text node without modifiers.
  JsonWriter json;
  json.string(dump_format::repairedUtf8(text));
  return R"({"kind":"text","form":"verbatim","string":)" + json.str() + R"(,"modifiers":[]})";
}

// Long plain texts may be copied in larger steps than a byte, so a byte needing escape or repair
// has to be noticed wherever it falls. Each mark is therefore tried at each position of each
// length.
TEST(ViewJson, TextsMatchTheGeneralWriterWhateverTheirLengthAndWhereverAByteNeedsCare) {
  // The marks cover a text with nothing special, characters JSON must escape, DEL, valid sequences
  // of two, three and four bytes, and broken ones: a stray byte, a cut-off lead byte, a surrogate
  // and a lone continuation byte. The NUL needs its length spelled out, or the view would be
  // empty.
  const std::string_view marks[] = {
      "",
      "\"",
      "\\",
      "\n",
      "\x1F",
      std::string_view("\0", 1),
      "\x7F",
      "\xC3\xA9",
      "\xE2\x80\xA8",
      "\xF0\x9F\x8E\x99",
      "\xFF",
      "\xC3",
      "\xED\xA0\x80",
      "\x80",
  };
  // Here length counts the plain letters around the mark, not the whole text. Lengths 0 to 40 give
  // 861 positions, and with 14 marks that makes 12054 texts.
  for (std::size_t length = 0; length <= 40; ++length) {
    for (const std::string_view mark : marks) {
      // Running up to and including length puts the mark after the last letter too, where a broken
      // sequence meets the end of the text.
      for (std::size_t position = 0; position <= length; ++position) {
        std::string text(length, 'a');
        text.insert(position, mark);
        // ASSERT stops at the first mismatch; the same fault would otherwise be reported thousands
        // of times. The message gives the length and position needed to repeat it.
        ASSERT_EQ(toJson(Text::verbatim(text)), generalTextJson(text)) << length << " " << position;
      }
    }
  }
}

// The expected text is built with name(), so this holds the JSON writer and name() to the same
// spelling for each value listed. A new enumerator has to be added to these lists by hand, except
// for text styles, which come from allTextStyles.
TEST(ViewJson, EveryNameOfAnEnumerationReadsAsItsName) {
  for (const HorizontalAlignment horizontal :
       {HorizontalAlignment::leading, HorizontalAlignment::center, HorizontalAlignment::trailing}) {
    for (const VerticalAlignment vertical :
         {VerticalAlignment::top, VerticalAlignment::center, VerticalAlignment::bottom,
          VerticalAlignment::firstTextBaseline, VerticalAlignment::lastTextBaseline}) {
      // A new writer for each value, so that str() holds that value alone.
      JsonWriter json;
      json_format::writeAlignment(json, Alignment{horizontal, vertical});
      EXPECT_EQ(json.str(), R"({"horizontal":")" + std::string(name(horizontal)) + R"(","vertical":")" +
                                std::string(name(vertical)) + R"("})");
    }
  }
  for (const TextStyle style : allTextStyles) {
    for (const bool monospaced : {false, true}) {
      JsonWriter json;
      json_format::writeFont(json, Font{style, monospaced});
      EXPECT_EQ(json.str(), R"({"style":")" + std::string(name(style)) + R"(","monospacedDigit":)" +
                                (monospaced ? "true" : "false") + "}");
    }
  }
  for (const HierarchicalShapeStyle level : {HierarchicalShapeStyle::primary, HierarchicalShapeStyle::secondary,
                                             HierarchicalShapeStyle::tertiary, HierarchicalShapeStyle::quaternary}) {
    JsonWriter json;
    // The level is passed where any shape style fits, so the output also carries the "type" that
    // tells it from a colour.
    json_format::writeShapeStyle(json, level);
    EXPECT_EQ(json.str(), R"({"type":"hierarchical","level":")" + std::string(name(level)) + R"("})");
  }
}

// Four edges make 16 subsets, and all are tried. The order in the JSON is fixed, whatever order
// the set was built in.
TEST(ViewJson, EverySetOfEdgesListsItsEdgesInOrder) {
  // This array and names below go together by index, and both must stand in the order the writer
  // lists edges.
  const EdgeSet singles[] = {Edge::top, Edge::leading, Edge::bottom, Edge::trailing};
  const char* names[] = {"top", "leading", "bottom", "trailing"};
  for (unsigned bits = 0; bits < 16; ++bits) {
    EdgeSet edges;
    std::string expected = "[";
    for (unsigned i = 0; i < 4; ++i) {
      // Bit i stands for singles[i] in this loop only. With bits = 5 (binary 0101) the set holds
      // top and bottom, and the expected text is ["top","bottom"].
      if ((bits & (1U << i)) == 0) continue;
      edges = edges | singles[i];
      // Only the opening bracket is there before the first edge, so a size above 1 means an edge
      // came before and a comma is due.
      if (expected.size() > 1) expected += ',';
      expected += '"' + std::string(names[i]) + '"';
    }
    JsonWriter json;
    json_format::writeEdges(json, edges);
    EXPECT_EQ(json.str(), expected + "]");
  }
}

// The numbers of a tree as std::to_chars writes them, but for those JSON can't hold as they are.
TEST(ViewJson, NumbersAreTheShortestThatReadBackAndTheRestAreNamed) {
  // The rows sit on both sides of where a formatter could switch methods: whole numbers up to
  // 2^53, fractions next to 0.5, the smallest subnormal (5e-324) and the smallest normal
  // magnitude. Negative zero has its own text, since std::to_chars would give -0, which a reader
  // taking it for an integer would turn into plain 0.
  const struct {
    double value;
    const char* expected;  // null for std::to_chars' text
  } cases[] = {
      {0, nullptr},
      {-0.0, "-0.0"},
      {1, nullptr},
      {-1, nullptr},
      {1023, nullptr},
      {1024, nullptr},
      {712000000, nullptr},
      {9007199254740992.0, nullptr},
      {-9007199254740991.0, nullptr},
      {38 / 255.0, nullptr},
      {-38 / 255.0, nullptr},
      {0.5000000000000001, nullptr},
      {0.49999999999999994, nullptr},
      {754.5, nullptr},
      {5e-324, nullptr},
      {-2.2250738585072014e-308, nullptr},
      {infinity, R"("infinity")"},
      {-infinity, R"("-infinity")"},
      {std::nan(""), R"("nan")"},
  };
  for (const auto& c : cases) {
    // The longest shortest-form double takes 24 characters, as -2.2250738585072014e-308 does, so
    // 32 are enough and the result of to_chars needs no error check.
    char digits[32];
    // std::to_chars writes no terminating NUL; the string is built from the start of the buffer up
    // to the returned end pointer.
    const std::string expected =
        c.expected ? c.expected : std::string(digits, std::to_chars(digits, digits + sizeof digits, c.value).ptr);
    JsonWriter json;
    json_format::writeNumber(json, c.value);
    EXPECT_EQ(json.str(), expected);
  }
}

// A named colour that recurs in a tree is copied from where it was first written; one under the
// same name with other components is written as its own.
TEST(ViewJson, ARecurringNamedColourComesOutAsItWasAndAChangedOneAsItsOwn) {
  // Same name, red, green and blue as cream, with only the opacity changed: a copy found by name
  // alone would come out with opacity 1.
  const Color dimmed{cream.red, cream.green, cream.blue, 0.5, cream.name};
  // The changed colour stands between the two equal ones, so the third text must come out as cream
  // again even though another colour of that name was written last.
  const View tree = VStack(HorizontalAlignment::leading, 0,
                           {Text::verbatim("a").foregroundStyle(cream), Text::verbatim("b").foregroundStyle(dimmed),
                            Text::verbatim("c").foregroundStyle(cream)});
  const std::string json = toJson(tree);
  // Written without a tree there is no earlier colour to copy from, which makes this the reference
  // for both searches.
  const auto alone = [](const Color& color) {
    JsonWriter writer;
    json_format::writeColor(writer, color);
    return writer.str();
  };
  const auto count = [&json](const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = json.find(part); at != std::string::npos; at = json.find(part, at + 1)) ++found;
    return found;
  };
  // Both counts are needed: a wrong copy of cream in place of dimmed would give 3 and 0. The
  // opacity and closing brace are part of the searched text, so one colour can't match inside the
  // other.
  EXPECT_EQ(count(alone(cream)), 2u) << json;
  EXPECT_EQ(count(alone(dimmed)), 1u) << json;
}

// Numbers written the long way that recur in a tree (a timer's dates) are copied from where they
// were last written, among the last few: a tree of timers whose dates come back after more
// others than that, and at once, reads as each timer written alone.
TEST(ViewJson, RecurringNumbersComeOutAsTheyDidWhereverTheyWereFirstWritten) {
  // Seven different values, chosen so that their texts differ in length and notation, from 0.1 to
  // 1e300.
  const double dates[] = {7.12e8, 63113904000, -1.5e-7, 0.1, 123456789.125, 1e300, 7.12e8 + 1};
  // Indices into dates; each neighbouring pair makes one timer, so 16 entries give 15 timers.
  // Index 0 returns at position 9 after six other values, and the pair 6, 6 makes a range whose
  // two bounds are equal.
  const std::size_t order[] = {0, 1, 0, 1, 2, 3, 4, 5, 6, 0, 1, 6, 6, 5, 2, 0};
  ViewList timers;
  std::string alone;
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    // Neighbours in the order list aren't sorted, and the range needs its lower bound first.
    const double lower = std::min(dates[order[i]], dates[order[i + 1]]);
    const double upper = std::max(dates[order[i]], dates[order[i + 1]]);
    // The pause time repeats the upper bound, so in every timer a number recurs right after it was
    // written.
    const View timer = Text::timer(*ClosedDateRange::between(Date{lower}, Date{upper}), Date{upper});
    // Each timer is written by its own toJson call, with nothing to copy from an earlier timer,
    // and joined by commas as an array's elements would be.
    alone += (alone.empty() ? "" : ",") + toJson(timer);
    timers.push_back(timer);
  }
  const std::string empty = toJson(VStack(HorizontalAlignment::leading, 0, {}));
  // The first "[]" is the empty children array, because "modifiers" comes last in a node.
  const std::size_t children = empty.find("[]");
  ASSERT_NE(children, std::string::npos);
  // The timers are spliced in between the brackets: children + 1 is the position just after the
  // opening one.
  const std::string expected = empty.substr(0, children + 1) + alone + empty.substr(children + 1);
  EXPECT_EQ(toJson(VStack(HorizontalAlignment::leading, 0, std::move(timers))), expected);
}

// A tree whose nodes and modifiers take the most room their fixed parts can (the longest
// numbers and names, the longest kinds), long texts among them, written after outer documents
// of every length up to a few growths of the buffer: the writer's checks of its room fall at
// every distance from the buffer's end, and what it writes is the same each time.
TEST(ViewJson, TheLongestNodesComeOutTheSameWhereverTheBufferEnds) {
  // 24 characters, the most a double takes in its shortest form. It is negative, so it can also
  // serve as the lower bound of the timer's range below, with its positive counterpart as the
  // upper.
  constexpr double longest = -2.2250738585072014e-308;
  constexpr Color named = Color::sRGB(longest, longest, longest, longest)
                              .named("aNameOfSixtyFourBytes_aNameOfSixtyFourBytes_aNameOfSixtyFourByt");
  // Its name is one byte longer than the one above and its components are of mixed lengths, so the
  // two colours take different amounts of room.
  constexpr Color longerNamed = Color::sRGB(longest, 0.5000000000000001, 1e300, -0.0)
                                    .named("aNameOfSixtyFiveBytes_aNameOfSixtyFiveBytes_aNameOfSixtyFiveByte");
  // The longest name on each axis: trailing has 8 letters and firstTextBaseline 17.
  const Alignment alignment{HorizontalAlignment::trailing, VerticalAlignment::firstTextBaseline};
  // Arguments are picked for the length of their text: INT_MIN takes 11 characters and false is
  // longer than true. A new modifier, or a longer name for an existing one, belongs in this chain,
  // or its need for room goes untested.
  const View leaf = Text::timer(*ClosedDateRange::between(Date{longest}, Date{-longest}), Date{longest})
                        .frame({.minWidth = longest,
                                .idealWidth = longest,
                                .maxWidth = longest,
                                .minHeight = longest,
                                .idealHeight = longest,
                                .maxHeight = longest,
                                .alignment = alignment})
                        .frame(longest, longest, alignment)
                        .padding(Edge::all, longest)
                        .lineLimit(INT_MIN)
                        .font(Font::subheadline.monospacedDigit())
                        .foregroundStyle(named)
                        .background(longerNamed, Edge::all)
                        .containerBackground(named, ContainerBackgroundPlacement::widget)
                        .activityBackgroundTint(longerNamed)
                        .activitySystemActionForegroundColor(named)
                        .symbolEffect(VariableColorSymbolEffect::cumulative, SymbolEffectOptions::nonRepeating, false)
                        .widgetAccentable(false)
                        .buttonStyle(ButtonStyle::borderless)
                        .monospacedDigit();
  // The plain text is 3000 bytes long and the 700 quotes double to 1400 when escaped, so copying
  // and escaping both have to get past the end of the buffer. The leaf also appears as a
  // background, nested inside a modifier.
  const View tree = VStack(HorizontalAlignment::trailing, longest,
                           {leaf, Text::verbatim(std::string(3000, 'x')), leaf, Text::verbatim(std::string(700, '"')),
                            Circle().fill(longerNamed).background(leaf, alignment), leaf});
  const std::string alone = toJson(tree);
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  // Later comparisons use this text as their reference, so it has to be valid JSON first.
  ASSERT_EQ(parser.parse(alone).get(root), simdjson::SUCCESS);
  // The step is 1 so that no distance between a write and the end of the buffer is skipped.
  for (std::size_t offset = 0; offset <= 5000; ++offset) {
    // Spaces stand in for an outer document. The writer appends to this string, so its starting
    // length decides where the buffer has to grow.
    std::string out(offset, ' ');
    JsonWriter json(out);
    writeJson(json, tree);
    // Only what follows the prefix is compared; the offset in the message tells which starting
    // length failed.
    ASSERT_EQ(std::string_view(out).substr(offset), alone) << offset;
  }
}

// A document of fixed texts around trees and values, written through one cursor after outer
// documents of many lengths, reads as each part written on its own, one after another: a fixed
// text longer than the writer's room, trees past several growths of the buffer, a text to escape.
TEST(TreeJsonWriter, WritesEachPartAsItsOwnWriterWouldWhereverTheBufferEnds) {
  // The long text and the modifiers make the tree large enough to need more room while it is being
  // written, not just between two parts.
  const View tree = VStack(HorizontalAlignment::leading, 2,
                           {Text::verbatim(std::string(1500, 'y')).foregroundStyle(Color::white),
                            Image::systemName("pause.fill").frame(36, 36), Spacer(8)});
  // Opens the object and ends right after a key, so the tree written next becomes that key's
  // value. The 3000 letters make this one piece larger than the room at hand.
  const std::string longText = R"({"fixed":")" + std::string(3000, 'f') + R"(","tree":)";
  // Holds quotes, a newline, a control character and a byte that isn't valid UTF-8, so escaping
  // and repair are both needed.
  const std::string hostile = "say \"hi\"\n\x01\xff";
  const Color tint = Color::sRGB(1, 232.0 / 255.0, 0.5000000000000001).named("accentYellow");

  // The reference values go through a JsonWriter, which adds the commas and brackets itself; the
  // writer under test gets the same characters from the caller through json().
  JsonWriter parts;
  parts.beginArray();
  json_format::writeNumber(parts, -0.0);
  json_format::writeString(parts, hostile);
  json_format::writeColor(parts, tint);
  parts.endArray();
  const std::string expected =
      longText + toJson(tree) + R"(,"values":)" + parts.str() + R"(,"again":)" + toJson(tree) + "}";

  // A step of 7 keeps the test quick, and as 7 is odd the offsets still fall on every remainder of
  // a power of two.
  for (std::size_t offset = 0; offset <= 6000; offset += 7) {
    std::string out(offset, ' ');
    {
      // The string is read only after this block has ended and the writer is gone.
      TreeJsonWriter writer(out);
      writer.json(longText);
      writer.view(tree);
      // Text given to json() goes out as it stands, so the brackets, commas and keys between the
      // values are up to the caller. A missing one would show up as a mismatch with expected.
      writer.json(R"(,"values":[)");
      writer.number(-0.0);
      writer.json(",");
      writer.string(hostile);
      writer.json(",");
      writer.color(tint);
      writer.json(R"(],"again":)");
      // The same tree again through the same writer: what was remembered from the first time, or
      // from the tint in between, must not change its text.
      writer.view(tree);
      writer.json("}");
    }
    ASSERT_EQ(std::string_view(out).substr(offset), expected) << offset;
  }
}

}  // namespace
}  // namespace platform
