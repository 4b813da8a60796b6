#pragma once

#include <string>
#include <vector>

#include "platform/core/date.hpp"

namespace brindlex::host {

/// One moment of a recording's life, as the gallery shows it.
struct PreviewState {
  std::string label;         ///< short, for a tile's caption: "interrupted, with detail"
  std::string contentState;  ///< coded, as the app hands it to the phone
};

/// The content states a recording passes through, each case the presentation tells apart:
/// recording with and without a start for the live timer, paused, interrupted with and without
/// a detail, saving, saved. The live one started 12:34 before `now`.
[[nodiscard]] std::vector<PreviewState> recordingLifeStates(platform::Date now);

}  // namespace brindlex::host
