/*
 * Draws small views to SVG with the real renderer and checks what the audit reads back out of the
 * drawing. The fixture opens a font measurer for each test, renders content as a small widget or a
 * Lock Screen, and passes the drawing, its too-deep mark and a fixed place to the audit. Most
 * checks compare findings as lines of text, so that their number, order and figures are tested
 * together. A last test checks the contrast formula by itself.
 */
#include "host/audit/surface_audit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/render/surface_svg.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/view/intent_reference.hpp"
#include "platform/view/views.hpp"
#include "tests/support/deep_view.hpp"
#include "tests/support/svg_expectations.hpp"

namespace brindlex::host {
namespace {

using platform::Color;
using platform::Text;
using platform::View;

// Faults planted in a drawing, each found with its figure, and nothing on a sound one.
class SurfaceAuditTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can dereference the
  // measurer without checking it.
  void SetUp() override {
    auto opened = FreeTypeMeasurer::open();
    ASSERT_TRUE(opened) << opened.error().message();
    measurer_.emplace(std::move(*opened));
  }

  // Call only after SetUp has filled the measurer, since it dereferences the optional.
  [[nodiscard]] RenderOptions options() const { return RenderOptions{.layout = {.measurer = *measurer_}}; }

  // A small widget of `content` on a dark container background, opening the app.
  [[nodiscard]] std::vector<Finding> widget(const View& content) const {
    const View view =
        content.containerBackground(Color::sRGB(0.15, 0, 0.24), platform::ContainerBackgroundPlacement::widget);
    return audited(renderWidgetSvg(view, platform::WidgetFamily::systemSmall, options()));
  }

  [[nodiscard]] std::vector<Finding> lockScreen(const View& content) const {
    return audited(renderLockScreenSvg(content, options()));
  }

  // The renderer's tooDeep travels beside the SVG, so the audit learns of left-out views without
  // searching the drawing's text for a mark.
  [[nodiscard]] std::vector<Finding> audited(const DrawnSvg& drawn) const {
    return auditSurface(drawn.svg, drawn.tooDeep, place_, *measurer_);
  }

  // Builds lines such as "unnamed: button: no name"; comparing a whole vector of them also catches
  // a finding too many, and prints it.
  static std::vector<std::string> described(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    lines.reserve(findings.size());
    for (const Finding& finding : findings) {
      lines.push_back(std::string(name(finding.kind)) + ": " + finding.element + ": " + finding.figure);
    }
    return lines;
  }

  // At 48 × 48 points and with an accessibility label, this button stays clear of both the
  // 44-point tap target rule and the unnamed rule.
  static View named(std::string_view label) {
    return platform::Button(platform::IntentReference{"PauseRecordingIntent"},
                            platform::Image::systemName("pause.fill").frame(48, 48))
        .accessibilityLabel(Text::verbatim(label));
  }

  // The first value is left blank, yet findings carry "widget" or "lockScreen" as their surface,
  // so the audit fills that in. The other six values come back in the description checked by the
  // too-deep test.
  AuditPlace place_{"", "Lock Screen", "paused", "iOS 17.0", "en", "L", "393"};

 private:
  std::optional<FreeTypeMeasurer> measurer_;
};

TEST_F(SurfaceAuditTest, ASoundDrawingHasNoFinding) {
  const View view = platform::VStack({Text::verbatim("Record").foregroundStyle(Color::white), named("Pause")})
                        .widgetURL("brindlex://record");
  EXPECT_EQ(described(widget(view.frame(158, 158))), std::vector<std::string>{});
}

TEST_F(SurfaceAuditTest, ACutLabelIsFoundWithWhatItShows) {
  // One line in 120 points is too narrow for this sentence, which forces the cut; white on the
  // dark background keeps a contrast finding from joining it.
  const View cut = Text::verbatim("Interview with the mayor about the harbour")
                       .foregroundStyle(Color::white)
                       .lineLimit(1)
                       .frame(120, std::nullopt);
  const std::vector<Finding> findings = widget(cut);
  // Fatal, because the checks below index the first finding.
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(described(findings));
  EXPECT_EQ(findings[0].kind, FindingKind::cutText);
  EXPECT_EQ(findings[0].element, "text \"Interview w\u2026\"");
  EXPECT_TRUE(findings[0].figure.ends_with("\" of \"Interview with the mayor about the harbour\""))
      << findings[0].figure;
  // The extra 0.01 allows for rounding in the drawn coordinates.
  EXPECT_LE(findings[0].box.width, 120.01);
  EXPECT_EQ(findings[0].place.surface, "widget");
}

TEST_F(SurfaceAuditTest, AnUnnamedButtonIsFoundAndSoIsASmallOne) {
  // Lacks a label and is 36 points a side, so one button breaks two rules and must yield two
  // findings, the missing name first.
  const View unnamed = platform::Button(platform::IntentReference{"StopRecordingIntent"},
                                        platform::Image::systemName("stop.fill").frame(36, 36));
  EXPECT_EQ(
      described(lockScreen(platform::HStack({Text::verbatim("A").foregroundStyle(Color::white), unnamed}))),
      (std::vector<std::string>{"unnamed: button: no name", "small-tap-target: button: 36 × 36 pt, under 44 × 44"}));
}

TEST_F(SurfaceAuditTest, LowContrastIsMeasuredAgainstWhatIsBehindTheText) {
  // Ratios are (lighter + 0.05) / (darker + 0.05) in relative luminance. The dim text has about
  // 0.0465 and the widget's background 0.0076, which gives 0.0965 / 0.0576, or 1.68. White on the
  // disc, at about 0.8055, gives 1.05 / 0.8555, or 1.23.
  const struct {
    Color text;
    std::optional<Color> behind;  // a disc behind the text; none: the widget's dark background
    std::vector<std::string> found;
  } cases[] = {
      {Color::white, std::nullopt, {}},
      {Color::sRGB(0.3, 0.2, 0.35), std::nullopt, {"low-contrast: text \"Paused\": 1.68:1, needs 4.5:1"}},
      // White on a pale disc: the disc, not the widget, is what it is read against.
      {Color::white, Color::sRGB(1, 0.91, 0.5), {"low-contrast: text \"Paused\": 1.23:1, needs 4.5:1"}},
      {Color::sRGB(0.15, 0, 0.24), Color::sRGB(1, 0.91, 0.5), {}},
  };
  for (const auto& c : cases) {
    View text = Text::verbatim("Paused").foregroundStyle(c.text);
    // Padding has to come before the background, so that the disc is fitted to the text plus 20
    // points on each side and reaches behind the letters.
    if (c.behind)
      text = std::move(text).padding(platform::Edge::all, 20).background(platform::Circle().fill(*c.behind));
    EXPECT_EQ(described(widget(text)), c.found);
  }
}

TEST_F(SurfaceAuditTest, ReplacementMarksAndCutOffInkAreFound) {
  // U+10FFFD is a private-use code point, for which the drawing falls back to U+FFFD; the finding
  // quotes the character drawn, not the one asked for.
  EXPECT_EQ(described(widget(Text::verbatim("Memo \U0010FFFD").foregroundStyle(Color::white))),
            std::vector<std::string>{"replacement-character: text \"Memo \uFFFD\": U+FFFD drawn"});
  // Content taller than the Lock Screen is cut off at its bottom.
  const View line = Text::verbatim("Tall").font(platform::Font::largeTitle).foregroundStyle(Color::white);
  const std::vector<Finding> findings = lockScreen(platform::VStack({line, line, line, line, line}));
  ASSERT_FALSE(findings.empty());
  // Only the last finding is checked, so others may come before it without failing the test.
  EXPECT_EQ(findings.back().kind, FindingKind::inkClipped);
  EXPECT_TRUE(findings.back().figure.ends_with("pt at the bottom")) << findings.back().figure;
}

TEST_F(SurfaceAuditTest, ATreeTooDeepToLayOutWholeIsFoundNamingTheSurfaceAndDepth) {
  const std::vector<Finding> findings = lockScreen(testing_support::viewChain());
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings[0].kind, FindingKind::tooDeep);
  EXPECT_EQ(findings[0].place.surface, "lockScreen");
  EXPECT_EQ(describe(findings[0]),
            "too-deep at en L 393, iOS 17.0, Lock Screen (paused): view tree: the view tree is deeper than layout "
            "follows (256 levels of views and modifiers): the views from depth 256 down were left out");
  // As deep as layout follows: drawn whole, nothing said.
  const auto cutShort = [](const std::vector<Finding>& found) {
    // Looks for this one kind only, because a deep but whole chain may raise other findings that
    // don't matter here.
    return std::ranges::any_of(found, [](const Finding& f) { return f.kind == FindingKind::tooDeep; });
  };
  // Sits at the edge of what layout follows, so a depth count that stopped one level early would
  // set the mark here.
  const DrawnSvg whole = renderLockScreenSvg(testing_support::viewChain(maxLayoutDepth - 1), options());
  EXPECT_FALSE(whole.tooDeep);
  EXPECT_FALSE(cutShort(audited(whole)));
  // A title holding the mark's very words is a title: shown as written, nothing cut short.
  const std::string mark = "x data-too-deep=\"3\"";
  const DrawnSvg titled = renderLockScreenSvg(Text::verbatim(mark).foregroundStyle(Color::white), options());
  // Parsing undoes the XML escaping of the quotes, so the title has to come back exactly as it was
  // given.
  EXPECT_TRUE(testing_support::hasText(testing_support::parsed(titled.svg), mark));
  EXPECT_FALSE(titled.tooDeep);
  EXPECT_FALSE(cutShort(audited(titled)));
}

// White has luminance 1 and black 0, so their ratio is 1.05 / 0.05 = 21, in whichever order they
// are passed. Equal colours give 1, the lowest possible ratio.
TEST(ContrastRatio, IsWcagTwos) {
  EXPECT_NEAR(contrastRatio(0, 0, 0, 255, 255, 255), 21, 1e-9);
  EXPECT_NEAR(contrastRatio(255, 255, 255, 0, 0, 0), 21, 1e-9);
  EXPECT_NEAR(contrastRatio(118, 118, 118, 255, 255, 255), 4.54, 0.01);  // the lightest grey that passes on white
  EXPECT_NEAR(contrastRatio(40, 80, 120, 40, 80, 120), 1, 1e-9);
}

}  // namespace
}  // namespace brindlex::host
