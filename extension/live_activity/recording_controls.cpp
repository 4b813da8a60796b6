#include "extension/live_activity/recording_controls.hpp"

#include <string_view>

#include "extension/commands/pause_recording_intent.hpp"
#include "extension/commands/resume_recording_intent.hpp"
#include "extension/commands/stop_recording_intent.hpp"
#include "extension/live_activity/palette.hpp"
#include "extension/live_activity/phase_views.hpp"
#include "platform/view/image.hpp"
#include "platform/view/intent_reference.hpp"
#include "platform/view/stack.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_builders.hpp"

namespace brindlex {

// Laid out by hand, one modifier a line, so the tree reads as the view it builds.
// clang-format off
using platform::Alignment;
using platform::Color;
using platform::IntentReference;
using platform::Text;
using platform::View;

namespace {

// Every button is built alike: a 36-point disc of `circle` behind the symbol in `glyph`.
View controlButton(IntentReference intent, std::string_view symbol, const Color& glyph, const Color& circle,
                   std::string_view label) {
  return platform::Button(intent, platform::Image::systemName(symbol).frame(36, 36, Alignment::center))
      .buttonStyle(platform::ButtonStyle::plain)
      .foregroundStyle(glyph)
      .background(platform::Circle().fill(circle), Alignment::center)
      // A localization key, not the intent's title ("Stop and save", not "Stop and Save Recording").
      .accessibilityLabel(Text::localized(label));
}

View pauseButton() {
  return controlButton(IntentReference::of<PauseRecordingIntent>(), "pause.fill", backgroundPurple(), accentCream(),
                       "Pause");
}

// Resume shows the record symbol in red, not a play symbol.
View resumeButton() {
  return controlButton(IntentReference::of<ResumeRecordingIntent>(), "record.fill", recordingRed(), accentCream(),
                       "Resume");
}

View stopButton() {
  return controlButton(IntentReference::of<StopRecordingIntent>(), "stop.fill", backgroundPurple(), accentYellow(),
                       "Stop and save");
}

std::optional<View> controls(Phase phase, bool isIOS17OrLater) {
  // Buttons that run intents exist only from iOS 17.0 on.
  if (!isIOS17OrLater) return std::nullopt;
  if (phase == Phase::recording || phase == Phase::paused || phase == Phase::interrupted) {
    return platform::AnyView(platform::HStack(platform::VerticalAlignment::center, 10,
                                              {
                                                  platform::IfElse(phase == Phase::recording, pauseButton,
                                                                   resumeButton),
                                                  stopButton(),
                                              }));
  }
  // Nothing to control while saving or once saved.
  return std::nullopt;
}

}  // namespace

std::optional<View> RecordingControls::body(const platform::Environment& environment) const {
  // They depend on the phase and the system alone, so each row is made once for every tree to share.
  static const PhaseViews<std::optional<View>> rows(controls);
  return rows(state.phase, environment.isIOS17OrLater());
}
// clang-format on

}  // namespace brindlex
