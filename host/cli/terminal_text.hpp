#pragma once

#include <string>
#include <string_view>

namespace brindlex::host {

/// `text` made safe to show on a terminal: control characters (C0 other than line feed and
/// tab, DEL, and C1) become "\xNN" (C1 as "\u0080"…), so that data quoted in a message can't
/// move the cursor or retitle the window.
[[nodiscard]] std::string terminalSafe(std::string_view text);

}  // namespace brindlex::host
