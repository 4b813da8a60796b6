#pragma once

#include <optional>

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"

namespace brindlex {

/// The circular buttons that pause or resume a recording and stop and save it: Pause (or
/// Resume) and then Stop while recording, paused or interrupted, on iOS 17.0 or later. Each
/// carries its intent, which the host runs on a tap.
struct RecordingControls {
  /// Only `phase` is read.
  ContentState state;

  /// The row of buttons as a type-erased view, or none (nothing shown, no size) before iOS 17.0
  /// and while saving or saved.
  [[nodiscard]] std::optional<platform::View> body(const platform::Environment& environment) const;
};

}  // namespace brindlex
