/*
 * Pins the text form of a view tree by comparing dump's output with strings written out by hand.
 * Each table entry pairs a tree built through the modifier API with the exact text expected, and
 * one parameterised test runs them all; two plain tests then look at modifier order and at number
 * formatting on their own. In the expected text a node's modifiers follow it at the node's own
 * indentation, in the order they were applied, while children and views held by a modifier sit two
 * spaces deeper. Each line ends in a newline, the last one included, so a missing one fails the
 * comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/view/view_value_format.hpp"
#include "platform/view/views.hpp"

namespace platform {
namespace {

// The dump of a button prints typeName, not the C++ name of the intent: this struct shows up as
// "StopRecordingIntent". Keeping the two different proves which one is used.
struct StopIntent {
  static constexpr std::string_view typeName = "StopRecordingIntent";
};

// Components are fractions of 255 because the dump multiplies them back: 236 / 255.0 must print as
// 236, with no rounding noise. The name is printed in front of the components.
constexpr Color cream = Color::sRGB(1, 236 / 255.0, 176 / 255.0).named("accentCream");
// No opacity is given here, and the expected text then has none; the table's clear and
// quarter-opaque colours show that an opacity other than 1 is appended.
constexpr Color purple = Color::sRGB(38 / 255.0, 0, 62 / 255.0).named("backgroundPurple");

// The description in what is for people reading the table. Tests are named by index instead
// (case0, case1, ...), since GoogleTest accepts no spaces or punctuation in a parameterised test's
// name.
struct DumpCase {
  const char* what;
  View view;
  std::string expected;
};

class ViewDumpTest : public testing::TestWithParam<DumpCase> {};

// Whole strings are compared, so indentation, order and newlines all count. GoogleTest prints a
// line-by-line difference for strings of several lines, which points to the node that changed.
TEST_P(ViewDumpTest, MatchesTheHandWrittenForm) { EXPECT_EQ(dump(GetParam().view), GetParam().expected); }

// A whole number of seconds, so the dump shows it with no fraction; the second timer in the table
// covers fractional and negative dates with -1.5 and 2.25.
const Date start{700000000};

// Some entries exist to keep neighbours apart. A font set on a Text prints as textFont, but one
// set after conversion to View, or on an Image, prints as font. Edge sets print by name where they
// have one (all, horizontal), otherwise as a list such as [top, trailing], or [] when empty. A
// flexible frame prints just the limits it was given, plus its alignment. Components off the 255
// grid keep their fraction: 0.5 becomes 127.5.
INSTANTIATE_TEST_SUITE_P(
    Trees, ViewDumpTest,
    testing::Values(
        DumpCase{"empty", EmptyView(), "EmptyView\n"},
        DumpCase{"texts",
                 VStack(HorizontalAlignment::leading,
                        {Text::verbatim("Walk").font(Font::headline).foregroundStyle(Color::white).lineLimit(1),
                         Text::localized("\u00B7").foregroundStyle(cream),
                         Text::timer(*ClosedDateRange::between(start, Date::distantFuture), std::nullopt, false, true),
                         Text::timer(*ClosedDateRange::between(Date{-1.5}, Date{10}), Date{2.25})}),
                 "VStack(alignment: leading)\n"
                 "  Text(verbatim: \"Walk\")\n"
                 "  .textFont(headline)\n"
                 "  .foregroundStyle(white sRGB(255, 255, 255))\n"
                 "  .lineLimit(1)\n"
                 "  Text(key: \"\u00B7\")\n"
                 "  .foregroundStyle(accentCream sRGB(255, 236, 176))\n"
                 "  Text(timerInterval: 700000000...63113904000, pauseTime: nil, countsDown: false, showsHours: true)\n"
                 "  Text(timerInterval: -1.5...10, pauseTime: 2.25, countsDown: true, showsHours: true)\n"},
        DumpCase{"the environment font and the text's own font are told apart",
                 View(Text::verbatim("12:00").font(Font::headline.monospacedDigit())).font(Font::caption),
                 "Text(verbatim: \"12:00\")\n"
                 ".textFont(headline.monospacedDigit())\n"
                 ".font(caption)\n"},
        DumpCase{"a stack of a symbol, a spacer and a button",
                 HStack(VerticalAlignment::center, 12,
                        {Image::systemName("waveform").font(Font::title2), Spacer(), Spacer(8),
                         Button(StopIntent{}, Image::systemName("stop.fill").frame(36, 36))
                             .buttonStyle(ButtonStyle::plain)
                             .foregroundStyle(purple)
                             .background(Circle().fill(cream))
                             .accessibilityLabel(Text::localized("Stop and save"))})
                     .padding(Edge::all, 16)
                     .widgetURL("brindlex://home"),
                 "HStack(alignment: center, spacing: 12)\n"
                 "  Image(systemName: \"waveform\")\n"
                 "  .font(title2)\n"
                 "  Spacer()\n"
                 "  Spacer(minLength: 8)\n"
                 "  Button(intent: StopRecordingIntent)\n"
                 "    Image(systemName: \"stop.fill\")\n"
                 "    .frame(width: 36, height: 36, alignment: center)\n"
                 "  .buttonStyle(plain)\n"
                 "  .foregroundStyle(backgroundPurple sRGB(38, 0, 62))\n"
                 "  .background(alignment: center)\n"
                 "    Circle(fill: accentCream sRGB(255, 236, 176), eoFill: false, antialiased: true)\n"
                 "  .accessibilityLabel\n"
                 "    Text(key: \"Stop and save\")\n"
                 ".padding(all, 16)\n"
                 ".widgetURL(\"brindlex://home\")\n"},
        DumpCase{"padding by edge sets, with and without a length",
                 Spacer()
                     .padding()
                     .padding(Edge::leading, 4)
                     .padding(Edge::horizontal, 4.5)
                     .padding(Edge::top | Edge::trailing)
                     .padding(Edge::Set{}, 1),
                 "Spacer()\n"
                 ".padding(all)\n"
                 ".padding(leading, 4)\n"
                 ".padding(horizontal, 4.5)\n"
                 ".padding([top, trailing])\n"
                 ".padding([], 1)\n"},
        DumpCase{
            "frames",
            Image::systemName("mic.fill")
                .frame(std::nullopt, 20, Alignment::topLeading)
                .frame({.maxWidth = 56})
                .frame({.minWidth = 0, .maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading})
                .frame({.alignment = Alignment{HorizontalAlignment::leading, VerticalAlignment::firstTextBaseline}}),
            "Image(systemName: \"mic.fill\")\n"
            ".frame(width: nil, height: 20, alignment: topLeading)\n"
            ".frame(maxWidth: 56, alignment: center)\n"
            ".frame(minWidth: 0, maxWidth: infinity, maxHeight: infinity, alignment: leading)\n"
            ".frame(alignment: (leading, firstTextBaseline))\n"},
        DumpCase{"widget and activity modifiers",
                 Group({Image::systemName("mic.fill").widgetAccentable()})
                     .monospacedDigit()
                     .lineLimit(std::nullopt)
                     .containerBackground(purple, ContainerBackgroundPlacement::widget)
                     .background(Color::clear, Edge::all)
                     .foregroundStyle(HierarchicalShapeStyle::secondary)
                     .activityBackgroundTint(purple)
                     .activitySystemActionForegroundColor(std::nullopt)
                     .widgetAccentable(false),
                 "Group\n"
                 "  Image(systemName: \"mic.fill\")\n"
                 "  .widgetAccentable(true)\n"
                 ".monospacedDigit()\n"
                 ".lineLimit(nil)\n"
                 ".containerBackground(backgroundPurple sRGB(38, 0, 62), for: widget)\n"
                 ".background(clear sRGB(0, 0, 0, opacity: 0), ignoresSafeAreaEdges: all)\n"
                 ".foregroundStyle(secondary)\n"
                 ".activityBackgroundTint(backgroundPurple sRGB(38, 0, 62))\n"
                 ".activitySystemActionForegroundColor(nil)\n"
                 ".widgetAccentable(false)\n"},
        DumpCase{"a nested choice with a type-erased, animated symbol",
                 IfElse(
                     true,
                     [] {
                       // The outer condition is true and this one false, so the dump must read
                       // first, then second. Only the chosen branch is printed: neither the
                       // EmptyView nor the text "no" may appear.
                       return IfElse(
                           false, [] { return EmptyView(); },
                           [] {
                             // The erased view keeps a line of its own with the image one level
                             // below it. The effect was applied before erasing, so it belongs to
                             // the image and is indented with it.
                             return AnyView(Image::systemName("waveform")
                                                .symbolEffect(VariableColorSymbolEffect::iterative,
                                                              SymbolEffectOptions::repeating, true));
                           });
                     },
                     [] { return Text::verbatim("no"); }),
                 "Conditional(branch: first)\n"
                 "  Conditional(branch: second)\n"
                 "    AnyView\n"
                 "      Image(systemName: \"waveform\")\n"
                 "      .symbolEffect(variableColor.iterative, options: repeating, isActive: true)\n"},
        DumpCase{"colours without a name, partly opaque, off the 255 grid",
                 Circle()
                     .fill(Color::sRGB(0.5, 0, 1, 0.25), FillStyle{.eoFill = true, .antialiased = false})
                     .foregroundStyle(Color::sRGB(0.2, 0.4, 0.6)),
                 "Circle(fill: sRGB(127.5, 0, 255, opacity: 0.25), eoFill: true, antialiased: false)\n"
                 ".foregroundStyle(sRGB(51, 102, 153))\n"},
        DumpCase{"texts that would break a line or the quoting are escaped",
                 Text::verbatim("a \"quoted\"\nline\\ \x01 \xFF end"),
                 "Text(verbatim: \"a \\\"quoted\\\"\\nline\\\\ \\u0001 \uFFFD end\")\n"},
        // Shown on a terminal, these would start an escape sequence or reverse the line's order.
        DumpCase{"DEL, C1 controls and bidi overrides are escaped too",
                 Text::verbatim("\x7f \u009b31m \u0085 \u202egnp.exe \u2066x\u2069 \u200f \u00a0"),
                 "Text(verbatim: \"\\u007f \\u009b31m \\u0085 \\u202egnp.exe \\u2066x\\u2069 \u200f \u00a0\")\n"}),
    [](const testing::TestParamInfo<DumpCase>& param) { return "case" + std::to_string(param.index); });

// Order carries meaning in a modifier chain, so neither the dump nor equality may sort or merge
// modifiers.
TEST(ViewDump, ModifierOrderIsKept) {
  // Both trees hold the same two modifiers with the same arguments; the order of application is
  // the sole difference.
  const View paddedThenFramed = Text::verbatim("x").padding(8).frame(36, 36);
  const View framedThenPadded = Text::verbatim("x").frame(36, 36).padding(8);
  EXPECT_EQ(dump(paddedThenFramed),
            "Text(verbatim: \"x\")\n"
            ".padding(all, 8)\n"
            ".frame(width: 36, height: 36, alignment: center)\n");
  EXPECT_EQ(dump(framedThenPadded),
            "Text(verbatim: \"x\")\n"
            ".frame(width: 36, height: 36, alignment: center)\n"
            ".padding(all, 8)\n");
  // Equality must see the order too, or two trees with different dumps would count as the same.
  EXPECT_NE(paddedThenFramed, framedThenPadded);
}

// Both notations occur because the shorter one wins: 1e15 becomes 1e+15 (5 characters against 16),
// while 123456789012 stays as it is, being shorter than its exponent form. Negative zero loses its
// sign here, unlike in the JSON form, which writes -0.0.
TEST(ViewDump, NumbersAreWrittenDeterministically) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {12, "12"},
      {-3, "-3"},
      {0.1, "0.1"},
      {1e15, "1e+15"},
      {123456789012, "123456789012"},
      {infinity, "infinity"},
      {-infinity, "-infinity"},
      {std::nan(""), "nan"},
  };
  for (const auto& c : cases) {
    // The formatter appends to what the string already holds, so each value needs a fresh one.
    std::string out;
    dump_format::appendShortestNumber(out, c.value);
    // The rows have no names, so the value itself is added to the failure message.
    EXPECT_EQ(out, c.text) << c.value;
  }
}

}  // namespace
}  // namespace platform
