// What changes with the phase and the system version, read from the presentations the host gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extension/live_activity/palette.hpp"
#include "platform/view/font.hpp"
#include "platform/view/image.hpp"
#include "platform/view/symbol_effect.hpp"
#include "presentation_fixtures.hpp"
#include "tree_reading.hpp"

namespace brindlex {
namespace {

using namespace testing_support;
using platform::View;
using platform::ViewKind;

struct ButtonRow {
  std::string intent;
  std::string symbol;
  std::string glyph;
  std::string circle;
  std::string label;
  friend bool operator==(const ButtonRow&, const ButtonRow&) = default;
};

std::ostream& operator<<(std::ostream& out, const ButtonRow& b) {
  return out << "{" << b.intent << ", " << b.symbol << ", " << b.glyph << ", " << b.circle << ", " << b.label << "}";
}

std::vector<ButtonRow> buttonsIn(const View& root) {
  std::vector<ButtonRow> rows;
  for (const View& button : ofKind(root, ViewKind::button)) {
    ButtonRow row;
    row.intent = std::string(button.as<platform::ButtonContent>()->intent.typeName);
    const View& label = button.as<platform::ButtonContent>()->label;
    row.symbol = label.as<platform::ImageContent>()->systemName;
    row.glyph = foregroundColorName(button);
    const auto* background = modifierOf<platform::BackgroundModifier>(button);
    row.circle = std::string(background->content.as<platform::CircleContent>()->fill.color()->name);
    row.label = textSource(modifierOf<platform::AccessibilityLabelModifier>(button)->label);
    rows.push_back(row);
  }
  return rows;
}

const ButtonRow pause{"PauseRecordingIntent", "pause.fill", "backgroundPurple", "accentCream", "key:Pause"};
const ButtonRow resume{"ResumeRecordingIntent", "record.fill", "recordingRed", "accentCream", "key:Resume"};
const ButtonRow stop{"StopRecordingIntent", "stop.fill", "backgroundPurple", "accentYellow", "key:Stop and save"};

// The palette's colour of that name.
const platform::Color& paletteColor(std::string_view name) {
  if (name == "recordingRed") return recordingRed();
  if (name == "accentYellow") return accentYellow();
  if (name == "accentCream") return accentCream();
  return backgroundPurple();
}

struct Row {
  Phase phase;
  bool onIOS17;
  std::string iconBranches;
  std::string symbol;
  std::string color;
  bool effect;
  std::string status;
  std::string timerBranch;
  std::string clock;
  std::vector<ButtonRow> buttons;
};

TEST(PresentationByPhase, WhatVariesWithPhaseAndSystemVersion) {
  // Every state has a running-since time and a detail, which only some phases read.
  // A table: one row a line, columns aligned.
  // clang-format off
  const Row rows[] = {
      {Phase::recording, true, "first.first.first", "waveform", "recordingRed", true, "Recording", "first", "timer",
       {pause, stop}},
      {Phase::recording, false, "first.first.second", "waveform", "recordingRed", false, "Recording", "first", "timer",
       {}},
      {Phase::paused, true, "first.second", "pause.circle.fill", "accentYellow", false, "Paused", "second",
       "verbatim:12:34", {resume, stop}},
      {Phase::paused, false, "first.second", "pause.circle.fill", "accentYellow", false, "Paused", "second",
       "verbatim:12:34", {}},
      {Phase::interrupted, true, "first.second", "pause.circle.fill", "accentYellow", false, "Microphone in use",
       "second", "verbatim:12:34", {resume, stop}},
      {Phase::interrupted, false, "first.second", "pause.circle.fill", "accentYellow", false, "Microphone in use",
       "second", "verbatim:12:34", {}},
      {Phase::saving, true, "second.first", "arrow.triangle.2.circlepath", "accentCream", false, "Saving\u2026",
       "second", "verbatim:12:34", {}},
      {Phase::saving, false, "second.first", "arrow.triangle.2.circlepath", "accentCream", false, "Saving\u2026",
       "second", "verbatim:12:34", {}},
      {Phase::saved, true, "second.second", "checkmark.circle.fill", "accentYellow", false, "Saved", "second",
       "verbatim:12:34", {}},
      {Phase::saved, false, "second.second", "checkmark.circle.fill", "accentYellow", false, "Saved", "second",
       "verbatim:12:34", {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(row.phase)
                                    << (row.onIOS17 ? " on 17.0" : " on 16.4"));
    const Context context = contextOf(stateOf(row.phase, 754, startedAt, "Microphone in use"));
    const platform::Environment& environment = row.onIOS17 ? iOS17 : iOS16;
    const View lock = lockScreen(context, environment);
    const platform::DynamicIsland built = island(context, environment);

    // The icon, bare in the compact leading and minimal presentations.
    const View& icon = built.compactLeading();
    EXPECT_EQ(branchPath(icon), row.iconBranches);
    const std::vector<View> images = ofKind(icon, ViewKind::image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].as<platform::ImageContent>()->systemName, row.symbol);
    EXPECT_EQ(foregroundColorName(images[0]), row.color);
    // Its whole modifier list: the colour and, recording on iOS 17, the effect; nothing else (no
    // padding, font or frame), and nothing on the views that choose it.
    View expectedImage = platform::Image::systemName(row.symbol).foregroundStyle(paletteColor(row.color));
    if (row.effect) {
      expectedImage = expectedImage.symbolEffect(platform::VariableColorSymbolEffect::iterative,
                                                 platform::SymbolEffectOptions::repeating, /*isActive=*/true);
    }
    EXPECT_EQ(images[0], expectedImage);
    EXPECT_EQ(images[0].modifiers().size(), row.effect ? 2u : 1u);
    for (const View& chooser : collect(icon, [](const View& view) { return view.kind() != ViewKind::image; })) {
      EXPECT_TRUE(chooser.modifiers().empty()) << "on a " << platform::name(chooser.kind());
    }
    EXPECT_EQ(ofKind(icon, ViewKind::anyView).size(), row.effect ? 1u : 0u);
    EXPECT_EQ(built.minimal(), icon);
    // The same icon on the Lock Screen and in the expanded leading region, sized by their fonts.
    const View& lockRow = lock;
    EXPECT_EQ(lockRow.children()[0], icon.font(platform::Font::title2));
    EXPECT_EQ(built.expanded().regions[0].content,
              icon.font(platform::Font::title3).padding(platform::Edge::leading, 4));

    // The status text, shown as it is on both surfaces.
    const View& lockStatus = lockRow.children()[1].children()[1].children()[0];
    EXPECT_EQ(textSource(lockStatus), "verbatim:" + row.status);
    const View& bottomRow = built.expanded().regions[3].content;
    EXPECT_EQ(textSource(bottomRow.children()[0]), "verbatim:" + row.status);

    // The clock: the live count's branch or the fixed text's.
    const View& compactClock = built.compactTrailing();
    EXPECT_EQ(branchPath(compactClock), row.timerBranch);
    EXPECT_EQ(textSource(compactClock.children()[0]), row.clock);
    const View& lockClock = lockRow.children()[1].children()[1].children()[2];
    EXPECT_EQ(branchPath(lockClock), row.timerBranch);
    EXPECT_EQ(textSource(lockClock.children()[0]), row.clock);

    // The buttons, their intents, symbols, colours and labels, alike on both surfaces.
    EXPECT_EQ(buttonsIn(lock), row.buttons);
    EXPECT_EQ(buttonsIn(bottomRow), row.buttons);
  }
}

}  // namespace
}  // namespace brindlex
