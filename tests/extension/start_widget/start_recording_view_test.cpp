/*
 * Checks the view tree that StartRecordingView builds for a widget family and a system version,
 * mainly by comparing its text dump. The body is a group holding one family tree, followed by two
 * modifiers in fixed order: the link, then the background. The family chooses the tree and the
 * colour, while the version chooses only how the background is attached, as a container background
 * from 17.0.0 on and a plain one before. Other tests walk the tree instead of its text, to check
 * the modifiers by type and the symbol's fonts.
 */
#include "extension/start_widget/start_recording_view.hpp"

#include <gtest/gtest.h>

#include <string>

#include "extension/live_activity/palette.hpp"
#include "platform/view/views.hpp"

namespace brindlex {
namespace {

using platform::Environment;
using platform::ModifierKind;
using platform::SystemVersion;
using platform::View;
using platform::WidgetFamily;

Environment environment(WidgetFamily family, SystemVersion version) {
  Environment result;
  result.widgetFamily = family;
  result.systemVersion = version;
  return result;
}

// Indentation in the dump gives the depth: children lie two spaces deeper than their parent, and a
// modifier stands at the indentation of the view it applies to.
std::string dumpFor(WidgetFamily family, SystemVersion version) {
  return platform::dump(StartRecordingView{}.body(environment(family, version)));
}

constexpr SystemVersion iOS16_4{16, 4, 0};
constexpr SystemVersion iOS17_0{17, 0, 0};

// The three family trees, as the host receives them inside the view's group.
const std::string smallTree =
    "  VStack(alignment: leading, spacing: 8)\n"
    "    Image(systemName: \"waveform\")\n"
    "    .font(title2)\n"
    "    .foregroundStyle(accentYellow sRGB(255, 232, 128))\n"
    "    Spacer()\n"
    "    Text(key: \"Record\")\n"
    "    .textFont(headline)\n"
    "    .foregroundStyle(white sRGB(255, 255, 255))\n"
    "    Text(key: \"Tap to start\")\n"
    "    .textFont(caption)\n"
    "    .foregroundStyle(accentCream sRGB(255, 236, 176))\n"
    "  .frame(maxWidth: infinity, maxHeight: infinity, alignment: leading)\n"
    "  .padding(all)\n";

const std::string circularTree =
    "  Image(systemName: \"mic.fill\")\n"
    "  .font(title2)\n"
    "  .widgetAccentable(true)\n";

// The symbol carries no font line here, unlike in the other two trees; a later test checks that
// difference by counting modifiers.
const std::string rectangularTree =
    "  HStack(alignment: center, spacing: 8)\n"
    "    Image(systemName: \"mic.fill\")\n"
    "    .widgetAccentable(true)\n"
    "    VStack(alignment: leading)\n"
    "      Text(key: \"Brindlex\")\n"
    "      .textFont(headline)\n"
    "      Text(key: \"Tap to record\")\n"
    "      .textFont(caption)\n";

// No indentation, since the link and the backgrounds belong to the group itself; in the dump they
// come after its children.
const std::string link = ".widgetURL(\"brindlex://record\")\n";
const std::string purpleContainer = ".containerBackground(backgroundPurple sRGB(38, 0, 62), for: widget)\n";
const std::string clearContainer = ".containerBackground(clear sRGB(0, 0, 0, opacity: 0), for: widget)\n";
// These two paint the same colours for systems older than 17, where the dump shows a background
// that reaches past the safe area on all edges.
const std::string purplePlain = ".background(backgroundPurple sRGB(38, 0, 62), ignoresSafeAreaEdges: all)\n";
const std::string clearPlain = ".background(clear sRGB(0, 0, 0, opacity: 0), ignoresSafeAreaEdges: all)\n";

TEST(StartRecordingViewTest, EachFamilyDrawsItsTreeOnItsBackgroundForEachSystem) {
  struct Case {
    WidgetFamily family;
    SystemVersion version;
    std::string expected;
  };
  // Expected text is put together from the parts, so systemSmall on 17.0.0 reads group, small
  // tree, link, purple container. Only systemSmall gets purple; the accessory families in this
  // table are clear.
  const Case cases[] = {
      {WidgetFamily::systemSmall, iOS17_0, "Group\n" + smallTree + link + purpleContainer},
      {WidgetFamily::systemSmall, iOS16_4, "Group\n" + smallTree + link + purplePlain},
      {WidgetFamily::accessoryCircular, iOS17_0, "Group\n" + circularTree + link + clearContainer},
      {WidgetFamily::accessoryCircular, iOS16_4, "Group\n" + circularTree + link + clearPlain},
      {WidgetFamily::accessoryRectangular, iOS17_0, "Group\n" + rectangularTree + link + clearContainer},
      {WidgetFamily::accessoryRectangular, iOS16_4, "Group\n" + rectangularTree + link + clearPlain},
      // A family the widget doesn't declare gets the small tree, but not the small tile's colour.
      {WidgetFamily::systemMedium, iOS17_0, "Group\n" + smallTree + link + clearContainer},
      {WidgetFamily::systemMedium, iOS16_4, "Group\n" + smallTree + link + clearPlain},
      {WidgetFamily::accessoryInline, iOS17_0, "Group\n" + smallTree + link + clearContainer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform::name(c.family)) + " on " + c.version.toString());
    EXPECT_EQ(dumpFor(c.family, c.version), c.expected);
  }
}

TEST(StartRecordingViewTest, TheVersionTestIsSeventeenZeroZero) {
  const std::string container = dumpFor(WidgetFamily::systemSmall, SystemVersion{17, 0, 0});
  // 16.99.99 lies below 17 despite its high minor and patch numbers, so a check that looked at
  // those alone would choose wrongly. The dumps for 18.1.0 and 16.1.0 must then match the two
  // sides in full.
  const std::string plain = dumpFor(WidgetFamily::systemSmall, SystemVersion{16, 99, 99});
  EXPECT_NE(container.find("containerBackground"), std::string::npos);
  EXPECT_EQ(plain.find("containerBackground"), std::string::npos);
  EXPECT_EQ(dumpFor(WidgetFamily::systemSmall, SystemVersion{18, 1, 0}), container);
  EXPECT_EQ(dumpFor(WidgetFamily::systemSmall, SystemVersion{16, 1, 0}), plain);
}

TEST(StartRecordingViewTest, EveryFamilyOpensTheRecordAddressAndUsesOneBackgroundColour) {
  for (const WidgetFamily family : platform::allWidgetFamilies) {
    for (const SystemVersion version : {iOS16_4, iOS17_0}) {
      SCOPED_TRACE(std::string(platform::name(family)) + " on " + version.toString());
      const View view = StartRecordingView{}.body(environment(family, version));
      const auto modifiers = view.modifiers();
      ASSERT_EQ(modifiers.size(), 2u);
      // as() gives a null pointer when the modifier is of another type, so the check after it also
      // fixes the link in first place.
      const auto* url = modifiers[0].as<platform::WidgetURLModifier>();
      ASSERT_NE(url, nullptr);
      EXPECT_EQ(url->url.absoluteString(), "brindlex://record");

      const platform::Color expected =
          family == WidgetFamily::systemSmall ? backgroundPurple() : platform::Color::clear;
      if (version.isAtLeast(platform::iOS17)) {
        const auto* background = modifiers[1].as<platform::ContainerBackgroundModifier>();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->style, platform::ShapeStyle(expected));
        EXPECT_EQ(background->placement, platform::ContainerBackgroundPlacement::widget);
      } else {
        const auto* background = modifiers[1].as<platform::BackgroundStyleModifier>();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->style, platform::ShapeStyle(expected));
        EXPECT_EQ(background->ignoresSafeAreaEdges, platform::Edge::all);
      }
    }
  }
}

TEST(StartRecordingViewTest, OnlyTheRectangularSymbolHasNoFontOfItsOwn) {
  const auto symbolFonts = [](WidgetFamily family) {
    const View view = StartRecordingView{}.body(environment(family, iOS17_0));
    // Group → family tree → (for the stacks) the symbol, their first child.
    View symbol = view.children()[0];
    while (!symbol.children().empty()) symbol = symbol.children()[0];
    // The walk stopped at the first view without children; this confirms that it was the image.
    // For the circular family the group's child has no children, so the loop does not run at all,
    // while for the other two it steps once from the stack to the symbol.
    EXPECT_EQ(symbol.kind(), platform::ViewKind::image);
    int fonts = 0;
    for (const platform::Modifier& modifier : symbol.modifiers()) {
      if (modifier.kind() == ModifierKind::font || modifier.kind() == ModifierKind::textFont) ++fonts;
    }
    return fonts;
  };
  EXPECT_EQ(symbolFonts(WidgetFamily::accessoryRectangular), 0);
  EXPECT_EQ(symbolFonts(WidgetFamily::accessoryCircular), 1);
  EXPECT_EQ(symbolFonts(WidgetFamily::systemSmall), 1);
}

TEST(StartRecordingViewTest, TheLocaleDoesNotChangeTheTreeWhichCarriesKeys) {
  Environment german = environment(WidgetFamily::accessoryRectangular, iOS17_0);
  // Text stands in the tree as a key such as "Tap to record" and is not looked up here, so a
  // German locale must leave the dump unchanged.
  german.locale = platform::Locale::named("de");
  EXPECT_EQ(platform::dump(StartRecordingView{}.body(german)), dumpFor(WidgetFamily::accessoryRectangular, iOS17_0));
}

}  // namespace
}  // namespace brindlex
