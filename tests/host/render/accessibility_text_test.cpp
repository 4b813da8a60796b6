#include "host/render/accessibility_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/layout/layout.hpp"
#include "host/render/surface_svg.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "platform/view/intent_reference.hpp"
#include "platform/view/views.hpp"

namespace brindlex::host {
namespace {

using platform::Text;

TEST(SymbolAccessibilityName, ReadsTheWordsOfTheNameWithoutItsFillVariant) {
  const struct {
    std::string_view symbol;
    std::string_view name;
  } cases[] = {
      {"waveform", "Waveform"},
      {"pause.circle.fill", "Pause circle"},
      {"record.fill", "Record"},
      {"arrow.triangle.2.circlepath", "Arrow triangle 2 circlepath"},
      {"mic.slash.fill", "Mic slash"},
      {"fill", ""},
      {"", ""},
      {"..a..", "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(symbolAccessibilityName(c.symbol), c.name) << c.symbol;
}

TEST(LanguageTag, IsTheLocaleAsABcp47TagOrNothing) {
  const struct {
    std::string_view locale;
    std::string_view tag;
  } cases[] = {
      {"en", "en"}, {"de-CH", "de-CH"}, {"pt_BR", "pt-BR"}, {"zh-Hant-TW", "zh-Hant-TW"}, {"C", ""},     {"POSIX", ""},
      {"", ""},     {"en-", ""},        {"e1", ""},         {"en-toolongsubtag", ""},     {"de\"x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(languageTag(c.locale), c.tag) << c.locale;
}

const FixedAdvanceMeasurer measurer;

LayoutResult laidOut(const platform::View& view) {
  const LayoutOptions options{.measurer = measurer};
  return layout(view, {371, 160}, options);
}

platform::View button(std::string_view label) {
  return platform::Button(platform::IntentReference{"PauseRecordingIntent"}, platform::Image::systemName("pause.fill"))
      .accessibilityLabel(Text::verbatim(label));
}

TEST(SpokenContent, ReadsTextsAndSymbolsInOrderLeavingOutButtonsTimersAndSeparators) {
  const auto interval =
      *platform::ClosedDateRange::between(platform::Date::fromUnixSeconds(0), platform::Date::distantFuture);
  const LayoutResult result = laidOut(platform::HStack({
      platform::Image::systemName("waveform"),
      Text::verbatim("Standup"),
      Text::verbatim("\u00B7"),
      Text::timer(interval, std::nullopt, false, true),
      Text::verbatim("Pausiert"),
      button("Pause"),
  }));
  EXPECT_EQ(spokenContent(result, 0, result.commands.size()), "Waveform, Standup, Pausiert");
  EXPECT_EQ(spokenContent(result, 1, 2), "Standup");
  EXPECT_EQ(spokenContent(result, 0, 1000), "Waveform, Standup, Pausiert");
  EXPECT_EQ(spokenContent(result, 5, 1), "");
}

// The attribute `name` of the first element that carries `marker`, or "absent".
std::string attributeOf(const std::string& svg, std::string_view marker, std::string_view name) {
  const std::size_t at = svg.find(marker);
  if (at == std::string::npos) return "no element with " + std::string(marker);
  const std::size_t open = svg.rfind('<', at);
  const std::size_t close = svg.find('>', at);
  const std::string tag = svg.substr(open, close - open);
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t value = tag.find(key);
  if (value == std::string::npos) return "absent";
  const std::size_t start = value + key.size();
  return tag.substr(start, tag.find('"', start) - start);
}

TEST(SurfaceAccessibility, ControlsImagesTimersAndTheLinkAreExposedAsThePhoneWould) {
  const auto interval =
      *platform::ClosedDateRange::between(platform::Date::fromUnixSeconds(0), platform::Date::distantFuture);
  const platform::View view = platform::HStack({platform::Image::systemName("waveform"), Text::verbatim("Standup"),
                                                Text::timer(interval, std::nullopt, false, true), button("Pause")})
                                  .widgetURL("brindlex://home");
  const RenderOptions options{.layout = {.measurer = measurer, .locale = platform::Locale{"de_DE"}}};
  const std::string svg = renderLockScreenSvg(view, options).svg;

  EXPECT_EQ(attributeOf(svg, "<svg", "role"), "group");
  EXPECT_EQ(attributeOf(svg, "<svg", "lang"), "de-DE");
  // The button: a focusable control named by its label; its symbol is left to the label.
  EXPECT_EQ(attributeOf(svg, "data-intent=", "role"), "button");
  EXPECT_EQ(attributeOf(svg, "data-intent=", "aria-label"), "Pause");
  EXPECT_EQ(attributeOf(svg, "data-intent=", "tabindex"), "0");
  EXPECT_EQ(attributeOf(svg, "data-symbol=\"pause.fill\"", "aria-hidden"), "true");
  EXPECT_EQ(attributeOf(svg, "data-symbol=\"pause.fill\"", "role"), "absent");
  // The link around the button can't hold it: its hit area is the link, named by what it shows,
  // which it reads for: the symbol and the text are hidden, so that each is read once.
  EXPECT_EQ(attributeOf(svg, "data-url=", "role"), "absent");
  EXPECT_EQ(attributeOf(svg, "role=\"link\"", "aria-label"), "Waveform, Standup");
  EXPECT_EQ(attributeOf(svg, "role=\"link\"", "tabindex"), "0");
  EXPECT_LT(svg.find("role=\"link\""), svg.find("role=\"button\""));
  EXPECT_EQ(attributeOf(svg, "data-symbol=\"waveform\"", "aria-hidden"), "true");
  EXPECT_EQ(attributeOf(svg, ">Standup<", "aria-hidden"), "true");
  // The timer, which the link leaves out, reads on its own, and says what it counts.
  EXPECT_EQ(attributeOf(svg, "data-timer-start", "role"), "timer");
  EXPECT_EQ(attributeOf(svg, "data-timer-start", "aria-live"), "absent");
  EXPECT_EQ(attributeOf(svg, "data-timer-start", "aria-hidden"), "absent");
  EXPECT_EQ(attributeOf(svg, "data-timer-start", "data-timer-subject"), "Standup");

  // A link holding no button is one control, named by its content.
  const std::string widget =
      renderWidgetSvg(platform::VStack({platform::Image::systemName("waveform"), Text::verbatim("Record")})
                          .widgetURL("brindlex://record"),
                      platform::WidgetFamily::systemSmall, options)
          .svg;
  EXPECT_EQ(attributeOf(widget, "data-url=", "role"), "link");
  EXPECT_EQ(attributeOf(widget, "data-url=", "tabindex"), "0");
  EXPECT_EQ(attributeOf(widget, "data-url=", "aria-label"), "absent");
  EXPECT_EQ(attributeOf(widget, "data-symbol=\"waveform\"", "aria-label"), "Waveform");

  // Without a link, a symbol is an image with a name; a separator drawn for the eye is hidden.
  const std::string bare =
      renderWidgetSvg(
          platform::HStack({platform::Image::systemName("waveform"), Text::verbatim("A"), Text::verbatim("\u00B7")}),
          platform::WidgetFamily::systemSmall, options)
          .svg;
  EXPECT_EQ(attributeOf(bare, "data-symbol=\"waveform\"", "role"), "img");
  EXPECT_EQ(attributeOf(bare, "data-symbol=\"waveform\"", "aria-label"), "Waveform");
  EXPECT_EQ(attributeOf(bare, ">A<", "aria-hidden"), "absent");
  EXPECT_EQ(attributeOf(bare, ">\u00B7<", "aria-hidden"), "true");
}

// The platform reads a text whole: never the drawn cut, nor a replacement mark.
TEST(SurfaceAccessibility, NamesReadTheWholeTextNeverItsCut) {
  const std::string title = "Interview with the mayor about the harbour";
  const std::string unknown = "Memo \U0010FFFD";  // a character no font draws
  const platform::View view = platform::HStack({Text::verbatim(title).lineLimit(1).frame(120, std::nullopt),
                                                Text::verbatim(unknown), button("Pause")})
                                  .widgetURL("brindlex://home");
  const RenderOptions options{.layout = {.measurer = measurer}};
  // The link beside a button reads the whole title.
  const std::string linked = renderLockScreenSvg(view, options).svg;
  EXPECT_EQ(attributeOf(linked, "role=\"link\"", "aria-label"), title + ", " + unknown);
  EXPECT_EQ(linked.find("Interview with the mayor about the harbour<"), std::string::npos);  // drawn cut

  // Anywhere else a cut text is an element of its own named by the whole text.
  const std::string bare =
      renderWidgetSvg(platform::VStack({Text::verbatim(title).lineLimit(1).frame(120, std::nullopt)}),
                      platform::WidgetFamily::systemSmall, options)
          .svg;
  EXPECT_EQ(attributeOf(bare, "<text", "aria-label"), title);
  EXPECT_EQ(attributeOf(bare, "<text", "role"), "img");
}

}  // namespace
}  // namespace brindlex::host
