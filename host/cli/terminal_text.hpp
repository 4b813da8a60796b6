#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brindlex::host {

/// `text` made safe to show on a terminal: C0 controls other than line feed and tab become
/// "\xNN"; DEL, C1 controls and the bidi embeddings, overrides and isolates become "\uNNNN"
/// (the same escapes JSON reads, so JSON text keeps its meaning), so that data quoted in a
/// message or printed can't move the cursor, retitle the window or reorder a line.
[[nodiscard]] std::string terminalSafe(std::string_view text);

/// How many columns `text` takes on a terminal: one per character, not per UTF-8 byte, so that
/// "L[,L…]" is six wide. (Every character the help shows is one column wide.)
[[nodiscard]] std::size_t terminalWidth(std::string_view text);

}  // namespace brindlex::host
