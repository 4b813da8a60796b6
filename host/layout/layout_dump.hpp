#pragma once

#include <string>

#include "host/layout/layout_result.hpp"

namespace brindlex::host {

/// The result as compact text, one draw command or tap target a line, for tests and debugging:
///   Text 16,12 120x22 "Title" headline white sRGB(255, 255, 255)
///   Timer 200,12 40x20 "0:05" subheadline white sRGB(255, 255, 255) start=1700000000
///   Symbol 16,20 26x22 waveform recordingRed sRGB(245, 63, 54) variableColor
///   Circle 300,40 36x36 accentCream sRGB(255, 236, 176)
///   Tap 300,40 36x36 intent=PauseRecordingIntent
/// Numbers keep at most two decimals; a colour is written as the view dump writes it (its one
/// text form, `platform::dump_format::appendColor`); a text of several lines lists each line in
/// quotes.
[[nodiscard]] std::string dump(const LayoutResult& result);

}  // namespace brindlex::host
