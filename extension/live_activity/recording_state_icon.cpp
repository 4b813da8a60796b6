#include "extension/live_activity/recording_state_icon.hpp"

#include "extension/live_activity/palette.hpp"
#include "extension/live_activity/phase_views.hpp"
#include "platform/view/image.hpp"
#include "platform/view/symbol_effect.hpp"
#include "platform/view/view_builders.hpp"

namespace brindlex {

using platform::AnyView;
using platform::IfElse;
using platform::Image;
using platform::SymbolEffectOptions;
using platform::VariableColorSymbolEffect;

namespace {

platform::View icon(Phase phase, bool isIOS17OrLater) {
  return IfElse(
      phase == Phase::recording || phase == Phase::paused || phase == Phase::interrupted,
      [&] {
        return IfElse(
            phase == Phase::recording,
            [&] {
              // The symbol effect exists only from iOS 17.0 on; older systems get the still image.
              return IfElse(
                  isIOS17OrLater,
                  [] {
                    return AnyView(Image::systemName("waveform")
                                       .foregroundStyle(recordingRed())
                                       .symbolEffect(VariableColorSymbolEffect::iterative,
                                                     SymbolEffectOptions::repeating, /*isActive=*/true));
                  },
                  [] { return Image::systemName("waveform").foregroundStyle(recordingRed()); });
            },
            // Paused and interrupted are one view in one place, so a change between them shows nothing new.
            [] { return Image::systemName("pause.circle.fill").foregroundStyle(accentYellow()); });
      },
      [&] {
        return IfElse(
            phase == Phase::saving,
            [] { return Image::systemName("arrow.triangle.2.circlepath").foregroundStyle(accentCream()); },
            [] { return Image::systemName("checkmark.circle.fill").foregroundStyle(accentYellow()); });
      });
}

}  // namespace

platform::View RecordingStateIcon::body(const platform::Environment& environment) const {
  // It depends on the phase and the system alone, so each is made once for every tree to share.
  static const PhaseViews<platform::View> icons(icon);
  return icons(phase, environment.isIOS17OrLater());
}

}  // namespace brindlex
