// Every kind of view and every modifier, walked from their lists: each has a meaning to layout
// that shows in what it lays out, and its lines in docs/view-tree-format.md. A kind or modifier
// added to a list without them fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/layout/layout.hpp"
#include "host/layout/layout_dump.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "platform/view/views.hpp"
#include "tests/support/build_paths.hpp"

namespace brindlex::host {
namespace {

using platform::ModifierKind;
using platform::Text;
using platform::View;
using platform::ViewKind;

// Every code point is half its font size wide: body 8.5, caption 6; body lines are 22 high.
const FixedAdvanceMeasurer measurer;

constexpr platform::Color red = platform::Color::sRGB(1, 0, 0).named("red");

LayoutResult laidOut(const View& view, ProposedSize offer) {
  return layout(view, offer, LayoutOptions{.measurer = measurer});
}

// A modifier applied last to `modified`; `plain` is the same view without it.
struct ModifierSample {
  View plain;
  View modified;
  /// Whether a drawing shows it at all: accenting and button styles mean nothing to a plain one.
  bool changesTheLayout = true;
  ProposedSize offer{};
};

std::vector<ModifierSample> modifierSamples() {
  const Text label = Text::verbatim("a1");
  const View symbol = platform::Image::systemName("waveform");
  const View button = platform::Button(platform::IntentReference{"StopRecordingIntent"}, label);
  const Text words = Text::verbatim("one two three");
  return {
      {label, View(label).font(platform::Font::caption)},
      {label, Text::verbatim("a1").font(platform::Font::caption)},
      {label, label.foregroundStyle(red)},
      {label, label.padding(4.0)},
      {label, label.frame(40.0, 30.0)},
      {label, label.frame({.minWidth = 40})},
      {words, words.lineLimit(1), true, {40.0, 100.0}},
      {label, label.monospacedDigit()},
      {label, label.widgetURL("brindlex://home")},
      {label, label.widgetAccentable(), false},
      {label, label.background(platform::Circle{}.fill(red))},
      {label, label.containerBackground(red, platform::ContainerBackgroundPlacement::widget)},
      {label, label.background(red, platform::Edge::all)},
      {button, button.buttonStyle(platform::ButtonStyle::plain), false},
      {button, button.accessibilityLabel(Text::verbatim("Stop"))},
      {symbol, symbol.symbolEffect(platform::VariableColorSymbolEffect::iterative)},
      {label, label.activityBackgroundTint(red)},
      {label, label.activitySystemActionForegroundColor(red)},
  };
}

ModifierKind kindApplied(const ModifierSample& sample) { return sample.modified.modifiers().back().kind(); }

TEST(EveryModifier, HasASample) {
  std::set<ModifierKind> sampled;
  for (const ModifierSample& sample : modifierSamples()) {
    ASSERT_EQ(sample.modified.modifiers().size(), sample.plain.modifiers().size() + 1);
    EXPECT_TRUE(sampled.insert(kindApplied(sample)).second) << "sampled twice: " << name(kindApplied(sample));
  }
  for (const ModifierKind kind : platform::modifierKinds) {
    EXPECT_TRUE(sampled.contains(kind)) << "no sample of " << name(kind) << " above";
  }
}

TEST(EveryModifier, ChangesWhatIsLaidOutUnlessItMeansNothingToADrawing) {
  for (const ModifierSample& sample : modifierSamples()) {
    const bool changed = laidOut(sample.modified, sample.offer) != laidOut(sample.plain, sample.offer);
    EXPECT_EQ(changed, sample.changesTheLayout) << name(kindApplied(sample));
  }
}

// One view of each kind and how it lays out unoffered: what it draws, and its size.
struct KindSample {
  View view;
  std::string drawn;
  Size size;
};

std::vector<KindSample> kindSamples() {
  const Text a = Text::verbatim("a");
  const Text b = Text::verbatim("b");
  const std::string drawnA = "Text 0,0 8.5x22 \"a\" body white sRGB(255, 255, 255)\n";
  return {
      {platform::EmptyView(), "", {}},
      {a, drawnA, {8.5, 22}},
      {platform::Image::systemName("stop.fill"), "Symbol 0,0 17x17 stop.fill white sRGB(255, 255, 255)\n", {17, 17}},
      {platform::HStack({a, b}), drawnA + "Text 16.5,0 8.5x22 \"b\" body white sRGB(255, 255, 255)\n", {25, 22}},
      {platform::VStack({a, b}), drawnA + "Text 0,30 8.5x22 \"b\" body white sRGB(255, 255, 255)\n", {8.5, 52}},
      // Outside a stack, a spacer takes its minimum both ways and draws nothing.
      {platform::Spacer(20.0), "", {20, 20}},
      {platform::Group({a, b.font(platform::Font::caption)}),
       drawnA + "Text 1.25,3 6x16 \"b\" caption white sRGB(255, 255, 255)\n",
       {8.5, 22}},
      {platform::Circle{}.fill(red), "Circle 0,0 10x10 red sRGB(255, 0, 0)\n", {10, 10}},
      {platform::Button(platform::IntentReference{"StopRecordingIntent"}, a),
       drawnA + "Tap 0,0 8.5x22 intent=StopRecordingIntent\n",
       {8.5, 22}},
      {platform::AnyView(a), drawnA, {8.5, 22}},
      {platform::Conditional(platform::ConditionalBranch::second, a), drawnA, {8.5, 22}},
  };
}

TEST(EveryViewKind, HasASampleLaidOutByItsMeaning) {
  std::set<ViewKind> sampled;
  for (const KindSample& sample : kindSamples()) {
    sampled.insert(sample.view.kind());
    const LayoutResult result = laidOut(sample.view, {});
    EXPECT_EQ(dump(result), sample.drawn) << name(sample.view.kind());
    EXPECT_EQ(result.size, sample.size) << name(sample.view.kind());
  }
  for (const ViewKind kind : platform::viewKinds) {
    EXPECT_TRUE(sampled.contains(kind)) << "no sample of " << name(kind) << " above";
  }
}

// docs/view-tree-format.md, and in it the rows of one table: the lines starting with '|' after
// `heading` under `part`.
class FormatDocument {
 public:
  FormatDocument() {
    std::ifstream in(std::string(test_paths::docsDir) + "/view-tree-format.md");
    text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  [[nodiscard]] bool read() const { return !text_.empty(); }

  [[nodiscard]] std::vector<std::string> rows(std::string_view part, std::string_view heading) const {
    std::vector<std::string> found;
    const std::size_t partAt = text_.find("\n## " + std::string(part) + "\n");
    if (partAt == std::string::npos) return found;
    const std::size_t partEnd = text_.find("\n## ", partAt + 1);
    const std::size_t headingAt = text_.find("\n### " + std::string(heading) + "\n", partAt);
    if (headingAt == std::string::npos || headingAt > partEnd) return found;
    std::istringstream lines(text_.substr(headingAt, partEnd - headingAt));
    std::string line;
    std::getline(lines, line);  // the blank line before the heading
    std::getline(lines, line);  // the heading
    bool inTable = false;
    while (std::getline(lines, line)) {
      if (line.starts_with('|')) {
        inTable = true;
        found.push_back(line);
      } else if (inTable) {
        break;
      }
    }
    return found;
  }

  // Whether a row of the table has `code` in backticks in its first cell (`first`) or in another.
  [[nodiscard]] bool hasRow(std::string_view part, std::string_view heading, std::string_view code,
                            bool inFirstCell) const {
    for (const std::string& row : rows(part, heading)) {
      const std::size_t secondCell = row.find('|', 1);
      const std::string_view cell =
          inFirstCell ? std::string_view(row).substr(0, secondCell) : std::string_view(row).substr(secondCell);
      if (cell.find(code) != std::string_view::npos) return true;
    }
    return false;
  }

 private:
  std::string text_;
};

// The start of a dump line in backticks: "`.frame(" or "`.accessibilityLabel`".
std::string dumpLineStart(platform::DumpName dumpName) {
  return "`" + std::string(dumpName.text) + (dumpName.parentheses ? "(" : "`");
}

TEST(EveryModifier, HasItsLinesInTheFormatDocument) {
  const FormatDocument document;
  ASSERT_TRUE(document.read()) << test_paths::docsDir << "/view-tree-format.md can't be read";
  ASSERT_FALSE(document.rows("The dump", "Modifiers").empty());
  ASSERT_FALSE(document.rows("The JSON form", "Modifiers").empty());
  for (const ModifierSample& sample : modifierSamples()) {
    const platform::Modifier& modifier = sample.modified.modifiers().back();
    const std::string kind(name(modifier.kind()));
    const platform::DumpName dumpName =
        std::visit([](const auto& m) { return std::remove_cvref_t<decltype(m)>::dumpName; }, modifier.value);
    EXPECT_TRUE(document.hasRow("The dump", "Modifiers", dumpLineStart(dumpName), false))
        << kind << ": no dump line " << dumpLineStart(dumpName);
    EXPECT_TRUE(document.hasRow("The JSON form", "Modifiers", "`" + kind + "`", true)) << kind << ": no JSON row";
  }
}

TEST(EveryViewKind, HasItsLinesInTheFormatDocument) {
  const FormatDocument document;
  ASSERT_TRUE(document.read()) << test_paths::docsDir << "/view-tree-format.md can't be read";
  ASSERT_FALSE(document.rows("The dump", "Nodes").empty());
  ASSERT_FALSE(document.rows("The JSON form", "Nodes").empty());
  for (const KindSample& sample : kindSamples()) {
    const std::string kind(name(sample.view.kind()));
    const platform::DumpName dumpName =
        std::visit([](const auto& content) { return platform::dumpNameOf(content); }, sample.view.content().value);
    EXPECT_TRUE(document.hasRow("The dump", "Nodes", dumpLineStart(dumpName), false))
        << kind << ": no dump line " << dumpLineStart(dumpName);
    EXPECT_TRUE(document.hasRow("The JSON form", "Nodes", "`" + kind + "`", true)) << kind << ": no JSON row";
  }
}

}  // namespace
}  // namespace brindlex::host
