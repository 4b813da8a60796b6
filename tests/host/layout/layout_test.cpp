/*
 * Lays out small view trees with a measurer of fixed advances, so that each expected position can
 * be worked out by hand. Most checks compare a text dump of the result, where the draw commands
 * come in drawing order and the tap targets follow them; the others read the commands directly for
 * what the dump leaves out. The tests go from single rules (spacing, padding, frames, text,
 * environment) to the extension's Lock Screen row, which combines them. A change to the type scale
 * or to the measurer's advances shifts the numbers throughout.
 */
#include "host/layout/layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/layout/layout_dump.hpp"
#include "host/layout/text_lines.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/view/intent_reference.hpp"
#include "platform/view/views.hpp"
#include "tests/extension/live_activity/presentation_fixtures.hpp"

namespace brindlex::host {
namespace {

using platform::Alignment;
using platform::Edge;
using platform::Font;
using platform::HorizontalAlignment;
using platform::Text;
using platform::VerticalAlignment;
using platform::View;

// Every code point is half its font size wide: body and headline 8.5, subheadline 7.5,
// caption 6. Line heights come from the type scale: body/headline 22, subheadline 20.
const FixedAdvanceMeasurer measurer;

// The dump prints a colour's name before its channels, so naming these keeps the expected lines
// readable and shows which colour reached a view.
constexpr platform::Color red = platform::Color::sRGB(245 / 255.0, 63 / 255.0, 54 / 255.0).named("red");
constexpr platform::Color cream = platform::Color::sRGB(1, 236 / 255.0, 176 / 255.0).named("cream");
constexpr platform::Color yellow = platform::Color::sRGB(1, 232 / 255.0, 128 / 255.0).named("yellow");
constexpr platform::Color purple = platform::Color::sRGB(38 / 255.0, 0, 62 / 255.0).named("purple");

// Tests that need another text size, time or locale change a copy of these, which leaves the rest
// at the defaults the expected numbers rest on.
LayoutOptions options() { return LayoutOptions{.measurer = measurer}; }

// Options that look localized texts up in German in `bundle`, which must outlive them.
LayoutOptions germanOptions(const platform::Bundle& bundle) {
  LayoutOptions german = options();
  german.bundle = &bundle;
  german.locale = platform::Locale{"de"};
  return german;
}

// Without a proposal both lengths are unspecified, so a view takes its ideal size.
std::string laidOut(const View& view, ProposedSize proposal = {}, const LayoutOptions& o = options()) {
  return dump(layout(view, proposal, o));
}

// Verbatim, so that no string table can change the text and with it the width.
Text t(std::string_view s) { return Text::verbatim(s); }

// A width offered, the height left unspecified.
ProposedSize widthOnly(double width) { return {ProposedLength::finite(width), ProposedLength::unspecified()}; }

// "ab" is 2 × 8.5 = 17 wide, so "c" starts at 17 plus the spacing: 21 with 4, 25 with the default
// 8, 17 with 0. An explicit 0 is thus not taken for "not given". In the column "c" starts at 22 +
// 8 = 30 and is centred at (17 − 8.5) / 2 = 4.25.
TEST(LayoutStack, SpacingIsTheGivenOneOrEightBetweenNeighbours) {
  struct Case {
    const char* name;
    View view;
    std::string expected;
  };
  const Case cases[] = {
      {"explicit 4", platform::HStack(VerticalAlignment::center, 4.0, {t("ab"), t("c")}),
       "Text 0,0 17x22 \"ab\" body white sRGB(255, 255, 255)\nText 21,0 8.5x22 \"c\" body white sRGB(255, 255, 255)\n"},
      {"default", platform::HStack({t("ab"), t("c")}),
       "Text 0,0 17x22 \"ab\" body white sRGB(255, 255, 255)\nText 25,0 8.5x22 \"c\" body white sRGB(255, 255, 255)\n"},
      {"explicit 0", platform::HStack(VerticalAlignment::center, 0.0, {t("ab"), t("c")}),
       "Text 0,0 17x22 \"ab\" body white sRGB(255, 255, 255)\nText 17,0 8.5x22 \"c\" body white sRGB(255, 255, 255)\n"},
      {"vertical default", platform::VStack({t("ab"), t("c")}),
       "Text 0,0 17x22 \"ab\" body white sRGB(255, 255, 255)\nText 4.25,30 8.5x22 \"c\" body white sRGB(255, 255, "
       "255)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(laidOut(c.view), c.expected) << c.name;
}

// The stack is as wide as its widest child, 34, which leaves 17 beside "ab": none of it goes
// before the text when leading, half (8.5) when centred, all 17 when trailing.
TEST(LayoutStack, CrossAxisAlignmentPlacesSmallerChildren) {
  const auto column = [](HorizontalAlignment alignment) {
    return platform::VStack(alignment, 0.0, {t("abcd"), t("ab")});
  };
  EXPECT_EQ(laidOut(column(HorizontalAlignment::leading)),
            "Text 0,0 34x22 \"abcd\" body white sRGB(255, 255, 255)\nText 0,22 17x22 \"ab\" body white sRGB(255, 255, "
            "255)\n");
  EXPECT_EQ(laidOut(column(HorizontalAlignment::center)),
            "Text 0,0 34x22 \"abcd\" body white sRGB(255, 255, 255)\nText 8.5,22 17x22 \"ab\" body white sRGB(255, "
            "255, 255)\n");
  EXPECT_EQ(laidOut(column(HorizontalAlignment::trailing)),
            "Text 0,0 34x22 \"abcd\" body white sRGB(255, 255, 255)\nText 17,22 17x22 \"ab\" body white sRGB(255, 255, "
            "255)\n");
  // A 22-high text beside a 16-high caption: top, centre, bottom.
  const auto row = [](VerticalAlignment alignment) {
    // The caption is 22 − 16 = 6 lower than the body text, so it moves down by 0, 3 or 6.
    return platform::HStack(alignment, 0.0, {t("a"), t("b").font(Font::caption)});
  };
  EXPECT_EQ(laidOut(row(VerticalAlignment::top)),
            "Text 0,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\nText 8.5,0 6x16 \"b\" caption white sRGB(255, 255, "
            "255)\n");
  EXPECT_EQ(laidOut(row(VerticalAlignment::center)),
            "Text 0,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\nText 8.5,3 6x16 \"b\" caption white sRGB(255, 255, "
            "255)\n");
  EXPECT_EQ(laidOut(row(VerticalAlignment::bottom)),
            "Text 0,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\nText 8.5,6 6x16 \"b\" caption white sRGB(255, 255, "
            "255)\n");
}

TEST(LayoutStack, SpacerTakesItsMinimumWhenIdealAndTheRestWhenOffered) {
  struct Case {
    const char* name;
    std::optional<double> minLength;
    ProposedLength width;
    // The start of b's line in the dump; its position shows how long the spacer became.
    std::string expectedB;
    double expectedWidth;
  };
  const Case cases[] = {
      {"ideal, default minimum", std::nullopt, ProposedLength::unspecified(), "Text 16.5,0", 25},
      {"ideal, minimum 20", 20.0, ProposedLength::unspecified(), "Text 28.5,0", 37},
      {"offered 100", std::nullopt, ProposedLength::finite(100), "Text 91.5,0", 100},
      {"offered 100, minimum 90", 90.0, ProposedLength::finite(100), "Text 98.5,0", 107},
  };
  for (const Case& c : cases) {
    // The stack's own spacing is 0 here, so the gap between the texts is the spacer alone.
    const View row = platform::HStack(VerticalAlignment::center, 0.0, {t("a"), platform::Spacer(c.minLength), t("b")});
    const LayoutResult result = layout(row, {c.width, ProposedLength::unspecified()}, options());
    const std::string text = dump(result);
    EXPECT_NE(text.find(c.expectedB + " 8.5x22 \"b\""), std::string::npos) << c.name << "\n" << text;
    EXPECT_EQ(result.size.width, c.expectedWidth) << c.name;
  }
}

TEST(LayoutStack, SpacingCountsAroundSpacersToo) {
  // Default spacing on both sides of the spacer: 8.5 + 8 + 8 + 8 = 32.5.
  EXPECT_EQ(laidOut(platform::HStack({t("a"), platform::Spacer(), t("b")})),
            "Text 0,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\nText 32.5,0 8.5x22 \"b\" body white sRGB(255, 255, "
            "255)\n");
}

// "b" starts at 8.5 + 8 = 16.5, as if the middle view had not been written. Were it kept as a
// child of no width, there would be spacing on both sides of it and "b" would start at 24.5.
TEST(LayoutStack, AbsentViewsTakeNoSpaceAndNoSpacing) {
  const std::string expected =
      "Text 0,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\nText 16.5,0 8.5x22 \"b\" body white sRGB(255, 255, 255)\n";
  EXPECT_EQ(laidOut(platform::HStack({t("a"), platform::EmptyView(), t("b")})), expected);
  EXPECT_EQ(laidOut(platform::HStack({t("a"), View(std::optional<View>{}), t("b")})), expected);
  // An absent view keeps no modifiers of its own either.
  EXPECT_EQ(laidOut(platform::HStack({t("a"), platform::EmptyView().padding(), t("b")})), expected);
  // An AnyView or a conditional of nothing is nothing.
  EXPECT_EQ(laidOut(platform::HStack({t("a"), platform::AnyView(platform::EmptyView()), t("b")})), expected);
  EXPECT_EQ(
      laidOut(platform::HStack({t("a"), platform::Conditional(platform::ConditionalBranch::second, View()), t("b")})),
      expected);
  // An absent root takes nothing of its offer and draws nothing.
  const LayoutResult nothing = layout(platform::EmptyView(), {371.0, 160.0}, options());
  EXPECT_EQ(nothing.size, (Size{0, 0}));
  EXPECT_TRUE(nothing.commands.empty());
}

// The stack sees "a" and "b" as its own children, each padded by 4: "a" runs from 4 to 12.5, "b"
// starts at 12.5 + 4 = 16.5 and "c" follows at 25. Padding the group as one view would have put
// "b" at 12.5.
TEST(LayoutStack, GroupInsideAStackGivesItItsChildrenEachWithTheGroupsModifiers) {
  const View row = platform::HStack(VerticalAlignment::center, 0.0,
                                    {platform::Group({t("a"), t("b")}).padding(Edge::leading, 4.0), t("c")});
  EXPECT_EQ(
      laidOut(row),
      "Text 4,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\nText 16.5,0 8.5x22 \"b\" body white sRGB(255, 255, 255)\n"
      "Text 25,0 8.5x22 \"c\" body white sRGB(255, 255, 255)\n");
}

// The order of sizing differs from the order of placing: "ab" is sized first although it stands
// last. 75 points hold 8 characters, seven and "…"; the seventh is a space, which is dropped
// before the ellipsis, so the line is 7 × 8.5 = 59.5 wide.
TEST(LayoutStack, LeastFlexibleChildIsSizedFirst) {
  // 100 offered, 8 spacing: the short text takes its 17, the long one gets the other 75.
  const View row = platform::HStack({t("a long caption").lineLimit(1), t("ab")});
  EXPECT_EQ(laidOut(row, widthOnly(100.0)),
            "Text 0,0 59.5x22 \"a long\xE2\x80\xA6\" body white sRGB(255, 255, 255)\nText 67.5,0 17x22 \"ab\" body "
            "white sRGB(255, 255, 255)\n");
}

// After 8 of spacing and 8.5 for "b", the frame fills the remaining 83.5 and centres its text at
// (83.5 − 8.5) / 2 = 37.5. Sized first, it could have taken the whole width and left nothing for
// "b".
TEST(LayoutStack, FrameFillingItsOfferLeavesTheOthersTheirSize) {
  // The filling frame is the most flexible child, so the text beside it is sized first.
  const View row = platform::HStack({t("a").frame({.maxWidth = platform::infinity}), t("b")});
  EXPECT_EQ(laidOut(row, widthOnly(100.0)),
            "Text 37.5,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\nText 91.5,0 8.5x22 \"b\" body white sRGB(255, "
            "255, 255)\n");
  // An infinite offer to the root counts as unspecified: frames stay finite.
  EXPECT_EQ(layout(row, {unbounded, unbounded}, options()).size, (Size{25, 22}));
  // A shape has no content to take a size from, so without a finite offer it falls back to 10 ×
  // 10.
  EXPECT_EQ(layout(platform::Circle{}.fill(cream), {unbounded, unbounded}, options()).size, (Size{10, 10}));
}

// The content moves by the leading and top lengths, while the size grows by both sides: the
// default of 16 all round gives 17 + 32 = 49 by 22 + 32 = 54. Trailing padding changes the size
// and leaves the text at 0.
TEST(LayoutPadding, EachEdgeGetsItsOwnLength) {
  struct Case {
    const char* name;
    View view;
    std::string expectedText;
    Size expectedSize;
  };
  const Case cases[] = {
      {"leading 4 only", t("ab").padding(Edge::leading, 4.0), "Text 4,0 17x22", {21, 22}},
      {"horizontal 4", t("ab").padding(Edge::horizontal, 4.0), "Text 4,0 17x22", {25, 22}},
      {"trailing 4 only", t("ab").padding(Edge::trailing, 4.0), "Text 0,0 17x22", {21, 22}},
      {"all, default 16", t("ab").padding(), "Text 16,16 17x22", {49, 54}},
      {"all 16 given", t("ab").padding(16.0), "Text 16,16 17x22", {49, 54}},
      {"top 3", t("ab").padding(Edge::top, 3.0), "Text 0,3 17x22", {17, 25}},
  };
  for (const Case& c : cases) {
    const LayoutResult result = layout(c.view, {}, options());
    EXPECT_EQ(dump(result), c.expectedText + " \"ab\" body white sRGB(255, 255, 255)\n") << c.name;
    EXPECT_EQ(result.size, c.expectedSize) << c.name;
  }
}

// The remaining 8 is less than one character of 8.5. Each line still keeps one character, so the
// wrapping comes to an end and the text is a little wider than its offer.
TEST(LayoutPadding, InsetsShrinkTheOfferBeforeTheChildChooses) {
  // 40 offered less 16 + 16 leaves 8: the text wraps to one character a line.
  const LayoutResult result = layout(t("ab").padding(), widthOnly(40.0), options());
  EXPECT_EQ(dump(result), "Text 16,16 8.5x44 \"a\" \"b\" body white sRGB(255, 255, 255)\n");
}

// The frame is as wide as its offer, up to 56, and the text is centred in it: (56 − 30) / 2 = 13,
// and (40 − 30) / 2 = 5. At 20 the text no longer fits and becomes "12…", 18 wide, which centres
// at 1.
TEST(LayoutFrame, FlexibleMaximumWidthClampsTheOfferAndCentresTheChild) {
  // "12:34" in caption is 5 × 6 = 30 wide.
  const View timer = t("12:34").font(Font::caption.monospacedDigit()).lineLimit(1).frame({.maxWidth = 56.0});
  struct Case {
    double offered;
    double expectedWidth;
    std::string expectedText;
  };
  const Case cases[] = {
      {200, 56, "Text 13,0 30x16 \"12:34\""},        {56, 56, "Text 13,0 30x16 \"12:34\""},
      {40, 40, "Text 5,0 30x16 \"12:34\""},          {30, 30, "Text 0,0 30x16 \"12:34\""},
      {20, 20, "Text 1,0 18x16 \"12\xE2\x80\xA6\""},
  };
  for (const Case& c : cases) {
    // The frame has no bounds on its height, so it stays 16 high, and the offered height doesn't
    // move the text down.
    const LayoutResult result = layout(timer, {c.offered, 36.67}, options());
    EXPECT_EQ(result.size.width, c.expectedWidth) << c.offered;
    EXPECT_EQ(dump(result), c.expectedText + " caption monospacedDigits white sRGB(255, 255, 255)\n") << c.offered;
  }
  // Unspecified: the child's own width.
  EXPECT_EQ(layout(timer, {}, options()).size.width, 30);
}

// A minimum holds even against a smaller offer (50 when offered 10), and a maximum caps the frame
// even when its text is wider (20 around 34). With a minimum alone the frame otherwise follows its
// child, so 20 gives 34. An infinite maximum fills a finite offer, but under an infinite or
// unspecified one it falls back to the child's 34, which keeps sizes finite.
TEST(LayoutFrame, FlexibleFrameBoundsWinOverTheChild) {
  const auto width = [](platform::FlexibleFrameModifier bounds, ProposedLength offered) {
    return layout(t("abcd").frame(bounds), {offered, ProposedLength::unspecified()}, options()).size.width;  // 34
  };
  const auto offer = [](double points) { return ProposedLength::finite(points); };
  EXPECT_EQ(width({.minWidth = 50.0}, offer(200.0)), 50);
  EXPECT_EQ(width({.minWidth = 50.0}, offer(10.0)), 50);
  EXPECT_EQ(width({.minWidth = 20.0}, offer(200.0)), 34);
  EXPECT_EQ(width({.maxWidth = platform::infinity}, offer(200.0)), 200);
  EXPECT_EQ(width({.maxWidth = platform::infinity}, ProposedLength::unspecified()), 34);
  EXPECT_EQ(width({.maxWidth = platform::infinity}, ProposedLength::infinite()), 34);
  EXPECT_EQ(width({.idealWidth = 70.0, .maxWidth = 100.0}, ProposedLength::unspecified()), 70);
  EXPECT_EQ(width({.minWidth = 10.0, .maxWidth = 20.0}, offer(200.0)), 20);
}

// `leading` names a horizontal edge and leaves the vertical alignment centred: x is 0 and y is
// (126 − 22) / 2 = 52.
TEST(LayoutFrame, FillingFrameAlignsItsChildLeadingAndCentredVertically) {
  const View tile =
      t("ab").frame({.maxWidth = platform::infinity, .maxHeight = platform::infinity, .alignment = Alignment::leading});
  const LayoutResult result = layout(tile, {126.0, 126.0}, options());
  EXPECT_EQ(result.size, (Size{126, 126}));
  EXPECT_EQ(dump(result), "Text 0,52 17x22 \"ab\" body white sRGB(255, 255, 255)\n");
}

// Centring leaves (36 − 17) / 2 = 9.5 beside the text and (36 − 22) / 2 = 7 above it. At the
// bottom trailing corner these double to 19 and 14.
TEST(LayoutFrame, FixedFrameOffersItsSizeAndPlacesTheChildByAlignment) {
  EXPECT_EQ(laidOut(t("ab").frame(36.0, 36.0)), "Text 9.5,7 17x22 \"ab\" body white sRGB(255, 255, 255)\n");
  EXPECT_EQ(laidOut(t("ab").frame(36.0, 36.0, Alignment::bottomTrailing)),
            "Text 19,14 17x22 \"ab\" body white sRGB(255, 255, 255)\n");
  // Only a width: the height stays the child's.
  const LayoutResult result = layout(t("ab").frame(40.0, std::nullopt), {}, options());
  EXPECT_EQ(result.size, (Size{40, 22}));
  // The order of modifiers matters: padding inside the frame, or around it.
  EXPECT_EQ(layout(t("ab").padding(4.0).frame(36.0, 36.0), {}, options()).size, (Size{36, 36}));
  // Inside the frame the padding uses up part of the 36; outside it adds 4 on each side, giving
  // 44.
  EXPECT_EQ(layout(t("ab").frame(36.0, 36.0).padding(4.0), {}, options()).size, (Size{44, 44}));
}

// Commands are drawn in order, so the circle has to come before the symbol to lie behind it. The
// circle keeps its own fill, while the red set on the content reaches the symbol.
TEST(LayoutBackground, BackgroundTakesTheContentsFrameAndIsDrawnBehind) {
  const View button = platform::Image::systemName("record.fill")
                          .frame(36.0, 36.0)
                          .foregroundStyle(red)
                          .background(platform::Circle{}.fill(cream));
  // record.fill is square; body is 17 points: centred in 36 at 9.5.
  EXPECT_EQ(laidOut(button, {200.0, 200.0}),
            "Circle 0,0 36x36 cream sRGB(255, 236, 176)\nSymbol 9.5,9.5 17x17 record.fill red sRGB(245, 63, 54)\n");
  // Padding outside the background leaves it at the content's size.
  EXPECT_EQ(laidOut(button.padding(4.0)),
            "Circle 4,4 36x36 cream sRGB(255, 236, 176)\nSymbol 13.5,13.5 17x17 record.fill red sRGB(245, 63, 54)\n");
}

// The circle's frame is the whole offer, 50 by 30, and is not cut to a square. With nothing
// offered it is 10 by 10.
TEST(LayoutShape, CircleFillsItsOffer) {
  EXPECT_EQ(laidOut(platform::Circle{}.fill(cream), {50.0, 30.0}), "Circle 0,0 50x30 cream sRGB(255, 236, 176)\n");
  EXPECT_EQ(laidOut(platform::Circle{}.fill(cream)), "Circle 0,0 10x10 cream sRGB(255, 236, 176)\n");
}

TEST(LayoutText, LongTitleIsCutToOneLineWithAnEllipsis) {
  const View title = t("A very long recording title").font(Font::headline).lineLimit(1);
  // 100 / 8.5 holds 11 characters: ten and "…".
  EXPECT_EQ(laidOut(title, widthOnly(100.0)),
            "Text 0,0 93.5x22 \"A very lon\xE2\x80\xA6\" headline white sRGB(255, 255, 255)\n");
  // A line limit below 1 counts as 1.
  EXPECT_EQ(laidOut(t("A very long recording title").font(Font::headline).lineLimit(0), widthOnly(100.0)),
            "Text 0,0 93.5x22 \"A very lon\xE2\x80\xA6\" headline white sRGB(255, 255, 255)\n");
  // A title that fits is left alone; with no room at all nothing is drawn of it.
  EXPECT_EQ(laidOut(t("Short").font(Font::headline).lineLimit(1), widthOnly(100.0)),
            "Text 0,0 42.5x22 \"Short\" headline white sRGB(255, 255, 255)\n");
  // No width leaves an empty line, but the line's height of 22 stays, so views placed below don't
  // move up.
  EXPECT_EQ(laidOut(t("Short").font(Font::headline).lineLimit(1), widthOnly(0.0)),
            "Text 0,0 0x22 \"\" headline white sRGB(255, 255, 255)\n");
}

// Layout finds a one-line text's line without fitting it where it shows whole or not at all; at
// every width, a frame's below zero too, the line must be the one that fitting gives.
TEST(LayoutText, AOneLineTextShowsWhatFittingGivesAtEveryWidth) {
  // With this measurer any text fits a width of 0, so being offered nothing and showing nothing
  // are different cases.
  const FixedAdvanceMeasurer weightless(0.0);  // every character and "…" without width
  const TextMeasurer* const measurers[] = {&measurer, &weightless};
  const char* const texts[] = {"Short", "A very long recording title", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"};
  // "Short" is 5 × 8.5 = 42.5 wide, so 42.49 and 42.5 stand on either side of the point where it
  // just fits.
  const double widths[] = {-5, 0, 3, 8.5, 42.49, 42.5, 100};
  for (const TextMeasurer* each : measurers) {
    for (const char* text : texts) {
      for (const double width : widths) {
        const LayoutResult result =
            layout(t(text).lineLimit(1).frame(width, std::nullopt), {}, LayoutOptions{.measurer = *each});
        // Even a text that shows nothing leaves its command, and the code below reads the first
        // one without another check.
        ASSERT_EQ(result.commands.size(), 1u);
        const auto& drawn = std::get<TextDraw>(result.commands[0]);
        // The full fitting is the reference: text, width, truncation and direction must all agree
        // with it, or the shortcut draws something else than the slower path.
        const TextLines fitted =
            breakLines(text, drawn.font, *each, ProposedLength::finite(width), LineLimit::atMost(1));
        ASSERT_EQ(drawn.lines.size(), 1u);
        EXPECT_EQ(std::string_view(drawn.lines[0].text), fitted.lines[0]) << text << " in " << width;
        EXPECT_EQ(drawn.lines[0].width, fitted.widths[0]) << text << " in " << width;
        EXPECT_EQ(drawn.truncated, fitted.truncated) << text << " in " << width;
        // The fitted lines may carry no directions at all, which stands for left to right.
        EXPECT_EQ(drawn.lines[0].direction,
                  fitted.directions.empty() ? TextDirection::leftToRight : fitted.directions[0])
            << text << " in " << width;
      }
    }
  }
}

// 60 points hold 7 characters (59.5), just enough for "one two". When the second line is cut,
// "three" and a space leave room for "…"; the space is dropped, so the line reads "three…". With
// no width offered there is nothing to wrap to, and 13 characters take 110.5.
TEST(LayoutText, WithoutALimitWordsWrapToTheOfferedWidth) {
  EXPECT_EQ(laidOut(t("one two three"), widthOnly(60.0)),
            "Text 0,0 59.5x44 \"one two\" \"three\" body white sRGB(255, 255, 255)\n");
  // A limit of two cuts the second line.
  EXPECT_EQ(laidOut(t("one two three four").lineLimit(2), widthOnly(60.0)),
            "Text 0,0 59.5x44 \"one two\" \"three\xE2\x80\xA6\" body white sRGB(255, 255, 255)\n");
  // The offered height holds one line only.
  EXPECT_EQ(laidOut(t("one two three"), {60.0, 30.0}),
            "Text 0,0 59.5x22 \"one tw\xE2\x80\xA6\" body white sRGB(255, 255, 255)\n");
  // Unspecified width: one line, whole.
  EXPECT_EQ(laidOut(t("one two three")), "Text 0,0 110.5x22 \"one two three\" body white sRGB(255, 255, 255)\n");
}

// The height and the limit are brought up to one line and not treated as "no limit", so a height
// of 0 or a limit of -3 gives the same single cut line. Two lines need 2 × 22 = 44 in full, which
// is why 43.9 still gives one.
TEST(LayoutText, AlwaysShowsAtLeastOneLine) {
  // Three lines at a width of 60; each line is 22 high. However little height there is, and
  // whatever the limit, the first line shows, holding the rest cut with "…".
  const std::string oneLine = "Text 0,0 59.5x22 \"one tw\xE2\x80\xA6\" body white sRGB(255, 255, 255)\n";
  struct Case {
    const char* name;
    View view;
    ProposedSize offer;
  };
  const Case cases[] = {
      {"a height of less than a line", t("one two three"), {60.0, 10.0}},
      {"no height at all", t("one two three"), {60.0, 0.0}},
      {"a height below zero", t("one two three"), {60.0, -5.0}},
      {"a limit of zero", t("one two three").lineLimit(0), widthOnly(60.0)},
      {"a limit below zero", t("one two three").lineLimit(-3), widthOnly(60.0)},
      {"a limit of zero in no height", t("one two three").lineLimit(0), {60.0, 0.0}},
  };
  for (const Case& c : cases) EXPECT_EQ(laidOut(c.view, c.offer), oneLine) << c.name;
  // A height of one line and a hair short of two still gives one.
  EXPECT_EQ(laidOut(t("one two three"), {60.0, 43.9}), oneLine);
  EXPECT_EQ(laidOut(t("one two three"), {60.0, 44.0}),
            "Text 0,0 59.5x44 \"one two\" \"three\" body white sRGB(255, 255, 255)\n");
}

// A layout asks a view that cannot depend on the offered height (one line, a symbol) under one
// offer for every height; a text that wraps must still hear each height, through whatever holds it.
TEST(LayoutText, TheOfferedHeightReachesAWrappingTextThroughWhatHoldsIt) {
  const auto wrapping = [] { return t("one two three"); };  // two lines or more at a width of 60
  struct Case {
    const char* name;
    View view;
  };
  // Each container has to pass the height on. If one of them were wrongly taken for a view that
  // ignores the height, its text would show as many lines at 30 as at 100.
  const Case cases[] = {
      {"alone", wrapping()},
      {"padded", wrapping().padding(Edge::leading, 0.0)},
      {"in a frame of a fixed width", wrapping().frame(60.0, std::nullopt)},
      {"over a background", wrapping().background(platform::Circle{}.fill(cream))},
      {"in a link", wrapping().widgetURL("brindlex://home")},
      {"in a button", platform::Button(platform::IntentReference{"PauseRecordingIntent"}, wrapping())},
      {"beside a one-line text in a column",
       platform::VStack(HorizontalAlignment::leading, 0.0, {t("a").lineLimit(1), wrapping()})},
      {"beside a symbol in a row",
       platform::HStack(VerticalAlignment::top, 0.0, {platform::Image::systemName("pause.fill"), wrapping()})},
      {"overlaid on a symbol", platform::Group({platform::Image::systemName("pause.fill"), wrapping()})},
  };
  // The most lines of any text drawn: the wrapping one's.
  const auto linesShown = [](const View& view, double height) {
    // The views beside the wrapping text have at most one line, so the largest count is the
    // wrapping text's as soon as it shows two.
    std::size_t most = 0;
    for (const DrawCommand& command : layout(view, {60.0, height}, options()).commands) {
      if (const auto* text = std::get_if<TextDraw>(&command)) most = std::max(most, text->lines.size());
    }
    return most;
  };
  // A height of 30 holds one line of 22. At 100 there is room for more in each holder: in the
  // column the one-line text takes 22 and leaves 78, enough for three lines.
  for (const Case& c : cases) {
    EXPECT_EQ(linesShown(c.view, 30.0), 1u) << c.name;
    EXPECT_GT(linesShown(c.view, 100.0), 1u) << c.name;
  }
}

// The column's caption font fills in where a text names none, so "env" is 3 × 6 = 18 wide and 16
// high while "own" keeps the headline's 25.5 by 22.
TEST(LayoutText, FontComesFromTheTextItselfBeforeTheEnvironment) {
  const View column = platform::VStack(HorizontalAlignment::leading, 0.0, {t("own").font(Font::headline), t("env")})
                          .font(Font::caption);
  EXPECT_EQ(laidOut(column),
            "Text 0,0 25.5x22 \"own\" headline white sRGB(255, 255, 255)\nText 0,22 18x16 \"env\" caption white "
            "sRGB(255, 255, 255)\n");
}

// The modifier is put on the row and has to travel down to both texts, as a font does.
TEST(LayoutText, MonospacedDigitReachesTheTextsInside) {
  const LayoutResult result = layout(platform::HStack({t("1"), t("2")}).monospacedDigit(), {}, options());
  ASSERT_EQ(result.commands.size(), 2u);
  for (const DrawCommand& command : result.commands) EXPECT_TRUE(std::get<TextDraw>(command).font.monospacedDigits);
  // Body text is the counterpart to the semibold headline checked in the next test.
  EXPECT_EQ(std::get<TextDraw>(layout(t("1"), {}, options()).commands[0]).font.weight, FontWeight::regular);
}

// At this size a headline character is 28 / 2 = 14 wide, so "ab" measures 28, and the line is 34
// high. Both the width and the line height must follow the text size.
TEST(LayoutText, HeadlineIsSemiboldAndScalesWithTheTextSize) {
  LayoutOptions larger = options();
  larger.textSize = ContentSizeCategory::accessibility1;  // headline 28/34
  const LayoutResult result = layout(t("ab").font(Font::headline), {}, larger);
  const auto& text = std::get<TextDraw>(result.commands.at(0));
  EXPECT_EQ(text.font.pointSize, 28);
  EXPECT_EQ(text.font.weight, FontWeight::semibold);
  EXPECT_EQ(result.size, (Size{28, 34}));
  // Widgets never draw smaller than the default.
  LayoutOptions smaller = options();
  smaller.textSize = ContentSizeCategory::extraSmall;
  // The smallest text size gives the same 17 points as the default one.
  EXPECT_EQ(std::get<TextDraw>(layout(t("ab").font(Font::headline), {}, smaller).commands.at(0)).font.pointSize, 17);
}

TEST(LayoutText, BaselineSitsInsideTheLine) {
  const LayoutResult result = layout(t("ab").padding(Edge::top, 10.0), {}, options());
  const auto& text = std::get<TextDraw>(result.commands.at(0));
  // Line box 17 high (0.75 + 0.25 em) centred in 22: baseline 2.5 + 12.75 below the top.
  ASSERT_EQ(text.lines.size(), 1u);
  // The baseline is counted from the top of the whole layout and not of the text, so the padding
  // of 10 is part of it: 25.25 in all.
  EXPECT_DOUBLE_EQ(text.lines[0].baseline, 10 + 2.5 + 12.75);
}

// The nearest style wins: "b" is red inside a cream column. `secondary` is no colour of its own
// but dims the one inherited to an opacity of 0.6, so "c" is a dimmed cream here and the lone text
// below a dimmed white.
TEST(LayoutEnvironment, ForegroundStylePropagatesUntilACloserOneOverrides) {
  const View column = platform::VStack(HorizontalAlignment::leading, 0.0,
                                       {t("a"), t("b").foregroundStyle(red),
                                        t("c").foregroundStyle(platform::HierarchicalShapeStyle::secondary),
                                        platform::Image::systemName("stop.fill")})
                          .foregroundStyle(cream);
  EXPECT_EQ(laidOut(column),
            "Text 0,0 8.5x22 \"a\" body cream sRGB(255, 236, 176)\nText 0,22 8.5x22 \"b\" body red sRGB(245, 63, 54)\n"
            "Text 0,44 8.5x22 \"c\" body cream sRGB(255, 236, 176, opacity: 0.6)\nSymbol 0,66 17x17 stop.fill cream "
            "sRGB(255, 236, 176)\n");
  // Secondary with nothing set above: the default foreground, dimmed.
  EXPECT_EQ(laidOut(t("s").foregroundStyle(platform::HierarchicalShapeStyle::secondary)),
            "Text 0,0 8.5x22 \"s\" body white sRGB(255, 255, 255, opacity: 0.6)\n");
}

// A symbol is as high as the font's point size and as wide as its own proportion of that: 1.2 × 22
// = 26.4 for the waveform. An unknown name is laid out as a square and keeps its command, so the
// row around it doesn't collapse.
TEST(LayoutEnvironment, SymbolsAreSizedFromTheEnvironmentFont) {
  // waveform is 1.2 wide for 1 high; title2 is 22 points.
  EXPECT_EQ(laidOut(platform::Image::systemName("waveform").foregroundStyle(red).font(Font::title2)),
            "Symbol 0,0 26.4x22 waveform red sRGB(245, 63, 54)\n");
  EXPECT_EQ(laidOut(platform::Image::systemName("no.such.symbol")),
            "Symbol 0,0 17x17 no.such.symbol white sRGB(255, 255, 255)\n");
  const LayoutResult animated = layout(
      platform::Image::systemName("waveform")
          .symbolEffect(platform::VariableColorSymbolEffect::iterative, platform::SymbolEffectOptions::repeating),
      {}, options());
  // The effect doesn't change the layout; it is carried on the command for whoever draws the
  // symbol.
  const auto& symbol = std::get<SymbolDraw>(animated.commands.at(0));
  ASSERT_TRUE(symbol.effect.has_value());
  EXPECT_EQ(symbol.effect->effect, platform::VariableColorSymbolEffect::iterative);
  EXPECT_TRUE(symbol.effect->repeats);
}

// "Record" is in the table, yet the verbatim text with the same letters stays as it is. A key
// without an entry shows itself. The translation is looked up before measuring, so "Aufnehmen"
// takes 9 × 8.5 = 76.5 and not the key's 51.
TEST(LayoutText, LocalizedKeysAreLookedUpAndVerbatimTextsAreNot) {
  platform::Bundle bundle;
  bundle.tables["de"].entries["Record"] = "Aufnehmen";
  const LayoutOptions german = germanOptions(bundle);
  const View column = platform::VStack(HorizontalAlignment::leading, 0.0,
                                       {Text::localized("Record"), t("Record"), Text::localized("Missing")});
  EXPECT_EQ(laidOut(column, {}, german),
            "Text 0,0 76.5x22 \"Aufnehmen\" body white sRGB(255, 255, 255)\nText 0,22 51x22 \"Record\" body white "
            "sRGB(255, 255, 255)\n"
            "Text 0,44 59.5x22 \"Missing\" body white sRGB(255, 255, 255)\n");
  // Without tables the key is shown.
  EXPECT_EQ(laidOut(Text::localized("Record")), "Text 0,0 51x22 \"Record\" body white sRGB(255, 255, 255)\n");
}

// The elapsed time is `now` less the start, cut to whole seconds: 65.4 reads "1:05", and 3725 =
// 3600 + 2 × 60 + 5 reads "1:02:05". The command also keeps the interval and the flags, because a
// text alone couldn't be kept running.
TEST(LayoutText, LiveTimerIsMeasuredAsItsTextAtNowAndReportedAsATimer) {
  const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);
  const auto interval = *platform::ClosedDateRange::between(start, platform::Date::distantFuture);
  LayoutOptions o = options();
  o.now = start.addingTimeInterval(65.4);
  const LayoutResult result = layout(Text::timer(interval, std::nullopt, false, true), {}, o);
  EXPECT_EQ(dump(result), "Timer 0,0 34x22 \"1:05\" body white sRGB(255, 255, 255) start=1700000000\n");
  const auto& timer = std::get<TimerDraw>(result.commands.at(0));
  EXPECT_FALSE(timer.countsDown);
  EXPECT_TRUE(timer.showsHours);
  EXPECT_EQ(timer.end, platform::Date::distantFuture);
  o.now = start.addingTimeInterval(3725);
  EXPECT_EQ(laidOut(Text::timer(interval, std::nullopt, false, true), {}, o),
            "Timer 0,0 59.5x22 \"1:02:05\" body white sRGB(255, 255, 255) start=1700000000\n");
}

// A wrapping text would break a count into pieces, so a timer stays on one line even with a line
// limit of 2 and is cut instead. 20 points hold two characters of 8.5, "1" and "…". At AX5 772
// seconds read "12:52"; 101.7 points hold three characters of 26.5 (79.5), which gives "12…".
TEST(LayoutText, LiveTimerIsOneRunThatIsCutButNeverSplit) {
  const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);
  const auto interval = *platform::ClosedDateRange::between(start, platform::Date::distantFuture);
  const View timer = Text::timer(interval, std::nullopt, false, true);
  struct Case {
    const char* name;
    View view;
    ContentSizeCategory textSize;
    // Seconds between the timer's start and `now`.
    double elapsed;
    ProposedSize offer;
    std::string expected;
  };
  // Body 8.5 a character at the default size; headline 26.5 at AX5, its line 62 high.
  const Case cases[] = {
      {"narrower than the count",
       timer,
       ContentSizeCategory::large,
       65,
       {20.0, 160.0},
       "Timer 0,0 17x22 \"1\xE2\x80\xA6\" body white sRGB(255, 255, 255) start=1700000000\n"},
      {"two lines allowed",
       timer.lineLimit(2),
       ContentSizeCategory::large,
       65,
       {20.0, 160.0},
       "Timer 0,0 17x22 \"1\xE2\x80\xA6\" body white sRGB(255, 255, 255) start=1700000000\n"},
      {"large text in a side region",
       timer.font(Font::headline.monospacedDigit()),
       ContentSizeCategory::accessibility5,
       772,
       {101.7, 136.0},
       "Timer 0,0 79.5x62 \"12\xE2\x80\xA6\" headline monospacedDigits white sRGB(255, 255, 255) start=1700000000\n"},
      {"with hours, wide enough",
       timer,
       ContentSizeCategory::large,
       3725,
       {100.0, 160.0},
       "Timer 0,0 59.5x22 \"1:02:05\" body white sRGB(255, 255, 255) start=1700000000\n"},
      {"no room at all",
       timer,
       ContentSizeCategory::large,
       65,
       {0.0, 160.0},
       "Timer 0,0 0x22 \"\" body white sRGB(255, 255, 255) start=1700000000\n"},
  };
  for (const Case& c : cases) {
    LayoutOptions o = options();
    o.textSize = c.textSize;
    o.now = start.addingTimeInterval(c.elapsed);
    const LayoutResult result = layout(c.view, c.offer, o);
    EXPECT_EQ(dump(result), c.expected) << c.name;
    ASSERT_EQ(result.commands.size(), 1u) << c.name;
    // The dump could print two lines on one row, so the number of lines is checked by itself.
    EXPECT_EQ(std::get<TimerDraw>(result.commands[0]).text.lines.size(), 1u) << c.name;
  }
}

// The link covers the whole row and the button only its 36 × 36. "a" ends at 4 + 8.5 = 12.5 and
// the default spacing of 8 puts the button at 20.5, so the row is 56.5 wide. The outer target
// comes first and the button inside it second.
TEST(LayoutTap, ButtonsAndWidgetLinksBecomeTapTargetsOverTheirContent) {
  const View pause = platform::Button(platform::IntentReference{"PauseRecordingIntent"},
                                      platform::Image::systemName("pause.fill").frame(36.0, 36.0))
                         .buttonStyle(platform::ButtonStyle::plain)
                         .foregroundStyle(purple)
                         .background(platform::Circle{}.fill(cream))
                         .accessibilityLabel(Text::localized("Pause"));
  const View row = platform::HStack({t("a"), pause}).padding(Edge::leading, 4.0).widgetURL("brindlex://home");
  const LayoutResult result = layout(row, {}, options());
  // pause.fill is 0.8 wide for 1 high: 13.6 × 17 centred in 36.
  EXPECT_EQ(dump(result),
            "Text 4,7 8.5x22 \"a\" body white sRGB(255, 255, 255)\n"
            "Circle 20.5,0 36x36 cream sRGB(255, 236, 176)\n"
            "Symbol 31.7,9.5 13.6x17 pause.fill purple sRGB(38, 0, 62)\n"
            "Tap 0,0 56.5x36 url=brindlex://home\n"
            "Tap 20.5,0 36x36 intent=PauseRecordingIntent\n");
  ASSERT_EQ(result.tapTargets.size(), 2u);
  // The two numbers mark a half-open range of draw commands: 0 to 3 takes in the text (0), the
  // circle (1) and the symbol (2).
  EXPECT_EQ(result.tapTargets[0].firstCommand, 0u);
  EXPECT_EQ(result.tapTargets[0].endCommand, 3u);
  // The background lies outside the button: only the symbol is inside its target.
  EXPECT_EQ(result.tapTargets[1].firstCommand, 2u);
  EXPECT_EQ(result.tapTargets[1].endCommand, 3u);
  // The label is set outside the background, yet it has to reach the button's target. With no
  // bundle given, its key is shown.
  EXPECT_EQ(result.tapTargets[1].accessibilityLabel, "Pause");
}

// A layout's result refers to nothing in the view tree: it is read here after the tree is gone
// (texts longer than a string keeps inline, so that a borrowed one would read freed memory).
TEST(LayoutResultOfATree, OutlivesTheTree) {
  platform::Bundle bundle;
  bundle.tables["de"].entries["A recording in progress"] = "Eine Aufnahme, die gerade läuft";
  const LayoutOptions german = germanOptions(bundle);
  // A function and not a value, so that the two layouts get trees of their own with nothing shared
  // between them.
  const auto tree = [] {
    return platform::VStack(
               HorizontalAlignment::leading, 0.0,
               {t("A recording title long enough to wrap"), t("A title cut to one single line").lineLimit(1),
                t("A title with\na line feed, on one line").lineLimit(1), Text::localized("A recording in progress"),
                platform::Button(platform::IntentReference{"PauseRecordingIntent"},
                                 platform::Image::systemName("waveform.circle.fill"))
                    .accessibilityLabel(t("Pause the recording now"))})
        .widgetURL("brindlex://recordings/a-long-enough-identifier");
  };
  // This tree lives to the end of the test, so its dump is a sound reference for the other one.
  const View alive = tree();
  const std::string expected = dump(layout(alive, widthOnly(120.0), german));
  // `gone` is destroyed when the lambda returns, before anything below reads the result. The
  // bundle stays alive, as the options require, so what is tested is borrowing from the tree.
  const LayoutResult afterward = [&] {
    const View gone = tree();
    return layout(gone, widthOnly(120.0), german);
  }();
  EXPECT_EQ(dump(afterward), expected);
  ASSERT_EQ(afterward.tapTargets.size(), 2u);
  EXPECT_EQ(afterward.tapTargets[0].value, "brindlex://recordings/a-long-enough-identifier");
  EXPECT_EQ(afterward.tapTargets[1].value, "PauseRecordingIntent");
  EXPECT_EQ(afterward.tapTargets[1].accessibilityLabel, "Pause the recording now");
}

// These modifiers belong to the surface around the view: they add no draw command and don't move
// the text. The backgrounds are listed from the outermost modifier inwards, so the tint, applied
// after the container background, comes first.
TEST(LayoutSurface, SurfaceBackgroundsAreRecordedNotLaidOut) {
  const View tile = t("a")
                        .containerBackground(purple, platform::ContainerBackgroundPlacement::widget)
                        .activityBackgroundTint(purple)
                        .activitySystemActionForegroundColor(yellow);
  const LayoutResult result = layout(tile, {158.0, 158.0}, options());
  EXPECT_EQ(dump(result), "Text 0,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\n");
  ASSERT_EQ(result.backgrounds.size(), 2u);
  EXPECT_EQ(result.backgrounds[0].kind, SurfaceBackground::Kind::activityTint);
  EXPECT_EQ(result.backgrounds[1].kind, SurfaceBackground::Kind::containerBackground);
  EXPECT_EQ(result.backgrounds[1].color, purple);
  EXPECT_EQ(result.systemActionForeground, yellow);
}

// The Lock Screen as the extension draws it: icon, a text column, a spacer of at least 8 and,
// while recording on iOS 17, two 36-point buttons.
View lockScreenRow(std::string title, platform::Date start, Phase phase = Phase::recording) {
  // The 65 seconds are what a state that no longer runs shows, as "01:05". While recording, the
  // count comes from `start` and the options' `now` instead.
  return testing_support::lockScreen(
      testing_support::contextOf(testing_support::stateOf(phase, 65, start), std::move(title)), testing_support::iOS17);
}

// From the left: 16 padding, the 26.4 icon and 12 spacing put the column at 54.4. From the right:
// 371 − 16 − 36 = 319 for stop, and 10 + 36 further left, at 273, for pause. In height, 16 + 22 +
// 2 + 20 + 16 = 76, so the row takes less than the 160 offered. The spacer absorbs what is left in
// the middle.
TEST(LayoutLockScreenRow, IconTextColumnSpacerAndControlsShareTheWidth) {
  const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);
  LayoutOptions o = options();
  o.now = start.addingTimeInterval(65);
  const LayoutResult result = layout(lockScreenRow("Standup", start), {371.0, 160.0}, o);
  EXPECT_EQ(result.size, (Size{371, 76}));
  EXPECT_EQ(dump(result),
            "Symbol 16,27 26.4x22 waveform recordingRed sRGB(245, 63, 54) variableColor\n"
            "Text 54.4,16 59.5x22 \"Standup\" headline white sRGB(255, 255, 255)\n"
            "Text 54.4,40 67.5x20 \"Recording\" subheadline accentCream sRGB(255, 236, 176)\n"
            "Text 127.9,40 7.5x20 \"\xC2\xB7\" subheadline accentCream sRGB(255, 236, 176)\n"
            "Timer 141.4,40 30x20 \"1:05\" subheadline monospacedDigits white sRGB(255, 255, 255) start=1700000000\n"
            "Circle 273,20 36x36 accentCream sRGB(255, 236, 176)\n"
            "Symbol 284.2,29.5 13.6x17 pause.fill backgroundPurple sRGB(38, 0, 62)\n"
            "Circle 319,20 36x36 accentYellow sRGB(255, 232, 128)\n"
            "Symbol 328.5,29.5 17x17 stop.fill backgroundPurple sRGB(38, 0, 62)\n"
            "Tap 0,0 371x76 url=brindlex://home\n"
            "Tap 273,20 36x36 intent=PauseRecordingIntent\n"
            "Tap 319,20 36x36 intent=StopRecordingIntent\n");
}

TEST(LayoutLockScreenRow, LongTitleIsCutWhereTheSpacerMinimumBegins) {
  // The commands come in the order of the dump above: 1 is the title, 5 and 7 are the circles
  // behind pause and stop. The 82 for the controls is 36 + 10 + 36, and the 36 of spacing is three
  // gaps of 12.
  const LayoutResult result = layout(lockScreenRow(std::string(60, 'W'), platform::Date{}), {371.0, 160.0}, options());
  // Room for the column: 339 − 36 spacing − 26.4 icon − 82 controls − 8 spacer = 186.6,
  // so 20 characters and "…" (178.5).
  const auto& title = std::get<TextDraw>(result.commands.at(1));
  EXPECT_EQ(title.lines.at(0).text, std::string(20, 'W') + "\xE2\x80\xA6");
  EXPECT_TRUE(title.truncated);
  // The controls keep their place at the trailing end.
  EXPECT_EQ(std::get<CircleDraw>(result.commands.at(5)).frame.x, 273);
  EXPECT_EQ(std::get<CircleDraw>(result.commands.at(7)).frame.x, 319);
}

// When the row is too narrow for everything, the text is what gets cut: the buttons stay 36 × 36,
// 10 apart and 16 from the trailing edge. The case that has room guards the other direction, where
// a text is cut without need.
TEST(LayoutLockScreenRow, TooNarrowTheTextColumnGivesWayAndTheButtonsStayWhole) {
  const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);
  struct Case {
    const char* name;
    ContentSizeCategory textSize;
    double width;
    std::string title;
    bool cut;  ///< whether some text must give way
  };
  const Case cases[] = {
      {"long title", ContentSizeCategory::large, 371, std::string(60, 'W'), true},
      {"xxxL, room enough", ContentSizeCategory::extraExtraExtraLarge, 371, "Voice memo", false},
      {"AX5", ContentSizeCategory::accessibility5, 371, "Voice memo", true},
      {"AX5, wide phone", ContentSizeCategory::accessibility5, 408, "Voice memo", true},
      {"AX5, hardly room for the column", ContentSizeCategory::accessibility5, 240, "Voice memo", true},
  };
  for (const Case& c : cases) {
    LayoutOptions o = options();
    o.textSize = c.textSize;
    // 754 seconds read "12:34", a character more than the timer in the tests above, which makes
    // the status line wider.
    o.now = start.addingTimeInterval(754);
    const LayoutResult result = layout(lockScreenRow(c.title, start), {c.width, 160.0}, o);
    const std::string text = dump(result);
    // The first target is the link over the whole row; pause and stop follow in drawing order. The
    // indexes below rest on this.
    ASSERT_EQ(result.tapTargets.size(), 3u) << c.name;
    const Rect& pause = result.tapTargets[1].frame;
    const Rect& stop = result.tapTargets[2].frame;
    EXPECT_EQ(result.size.width, c.width) << c.name << "\n" << text;
    EXPECT_EQ((Size{pause.width, pause.height}), (Size{36, 36})) << c.name;
    EXPECT_EQ((Size{stop.width, stop.height}), (Size{36, 36})) << c.name;
    EXPECT_DOUBLE_EQ(stop.x, pause.x + 36 + 10) << c.name;
    EXPECT_DOUBLE_EQ(stop.x + 36, c.width - 16) << c.name << "\n" << text;
    // Every text ends before the row's spacing, the spacer's minimum and the spacing again.
    const double columnEnd = pause.x - 12 - 8 - 12;
    bool cut = false;
    for (const DrawCommand& command : result.commands) {
      const TextDraw* drawn = std::get_if<TextDraw>(&command);
      // A timer holds its text inside its own command, so it is taken out here and held to the
      // same rules as the other texts. Circles and symbols leave `drawn` null and are passed over.
      if (const auto* timer = std::get_if<TimerDraw>(&command)) drawn = &timer->text;
      if (drawn == nullptr) continue;
      // Positions are sums of fractions, so a tiny excess from rounding is allowed.
      EXPECT_LE(drawn->frame.x + drawn->frame.width, columnEnd + 1e-9) << c.name << "\n" << text;
      EXPECT_EQ(drawn->lines.size(), 1u) << c.name;
      // One cut text is enough, whichever it is: the title, the status or the timer.
      cut = cut || drawn->truncated;
    }
    EXPECT_EQ(cut, c.cut) << c.name << "\n" << text;
  }
}

// The saved state has no running count, so "01:05" is a plain text and not a timer, and the link
// is the one tap target left. The icon is square here, 22 wide, which puts the column at 16 + 22 +
// 12 = 50 and not at 54.4.
TEST(LayoutLockScreenRow, WithoutControlsTheSpacerEndsTheRow) {
  // Saved: no buttons, so the spacer runs to the trailing padding.
  const LayoutResult result =
      layout(lockScreenRow("Standup", platform::Date{}, Phase::saved), {371.0, 160.0}, options());
  EXPECT_EQ(result.size, (Size{371, 76}));
  EXPECT_EQ(dump(result),
            "Symbol 16,27 22x22 checkmark.circle.fill accentYellow sRGB(255, 232, 128)\n"
            "Text 50,16 59.5x22 \"Standup\" headline white sRGB(255, 255, 255)\n"
            "Text 50,40 37.5x20 \"Saved\" subheadline accentCream sRGB(255, 236, 176)\n"
            "Text 93.5,40 7.5x20 \"\xC2\xB7\" subheadline accentCream sRGB(255, 236, 176)\n"
            "Text 107,40 37.5x20 \"01:05\" subheadline monospacedDigits white sRGB(255, 255, 255)\n"
            "Tap 0,0 371x76 url=brindlex://home\n");
  // A long title takes the room the buttons would have had: 355 − 12 − 8 − 50 = 285 points,
  // 32 characters and "…" (280.5).
  const LayoutResult long_ =
      layout(lockScreenRow(std::string(60, 'W'), platform::Date{}, Phase::saved), {371.0, 160.0}, options());
  const auto& title = std::get<TextDraw>(long_.commands.at(1));
  // 285 points hold 33 characters of 8.5, 12 more than beside the buttons, so the room they leave
  // goes to the title.
  EXPECT_EQ(title.lines.at(0).text, std::string(32, 'W') + "\xE2\x80\xA6");
}

}  // namespace
}  // namespace brindlex::host
