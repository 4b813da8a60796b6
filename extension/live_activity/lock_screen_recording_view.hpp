#pragma once

#include <string>

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"

namespace brindlex {

/// The Lock Screen presentation of a recording: the phase icon, the title above the status
/// line (status text, a dot, the clock), and the controls at the trailing end. A tap outside
/// the buttons opens the app at its home address.
struct LockScreenRecordingView {
  /// Shown exactly as the attributes hold it, never looked up as a localization key.
  std::string title;
  ContentState state;

  [[nodiscard]] platform::View body(const platform::Environment& environment) const;
};

}  // namespace brindlex
