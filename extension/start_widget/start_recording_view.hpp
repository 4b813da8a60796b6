#pragma once

#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"

namespace brindlex {

/// The start-recording tile: a symbol and a call to action that open the app at
/// "brindlex://record". What it draws depends only on the environment's widget family and on
/// whether the system is iOS 17.0 or later; it doesn't see the timeline entry.
struct StartRecordingView {
  /// The tree for `environment.widgetFamily`: the circular tree, the rectangular tree, or for
  /// any other family the small one.
  [[nodiscard]] platform::View body(const platform::Environment& environment) const;
};

}  // namespace brindlex
