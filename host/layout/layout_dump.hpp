#pragma once

#include <string>

#include "host/layout/layout_result.hpp"

namespace brindlex::host {

/// The result as compact text, one draw command or tap target a line, for tests and debugging:
///   Text 16,12 120x22 "Title" headline white
///   Timer 200,12 40x20 "0:05" subheadline white start=1700000000
///   Symbol 16,20 26x22 waveform recordingRed variableColor
///   Circle 300,40 36x36 accentCream
///   Tap 300,40 36x36 intent=PauseRecordingIntent
/// Numbers keep at most two decimals; a colour is its name (or #rrggbb) with "@opacity" below 1;
/// a text of several lines lists each line in quotes.
[[nodiscard]] std::string dump(const LayoutResult& result);

}  // namespace brindlex::host
