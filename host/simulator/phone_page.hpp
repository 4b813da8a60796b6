#pragma once

#include <string>
#include <string_view>

// The simulator page's parts for what the phone shows around the activity: other apps'
// stand-in activities (the Lock Screen's stack, the island they share), StandBy and the
// always-on display, with their switches.

namespace brindlex::host {

/// The slots of the other apps' Lock Screen presentations, stacked with ours in the activity area.
void appendOtherLockScreenSlots(std::string& out);
/// The StandBy screen's slot, shown in the phone's place while it stands in StandBy.
void appendStandBySlot(std::string& out);
/// The island's figures with another app's activity running: the two minimal presentations, or
/// the other app's compact one alone.
void appendSharedIslandFigures(std::string& out);
/// The switches (StandBy, night mode, Always-On) and each stand-in's start, end and relevance.
void appendPhoneControls(std::string& out);

[[nodiscard]] std::string_view phonePageStyleSheet() noexcept;

/// Defines `phonePage`: `slots` (the ids its drawings go in), `show(frame)` and `wire(send)`.
[[nodiscard]] const std::string& phonePageScript();

}  // namespace brindlex::host
