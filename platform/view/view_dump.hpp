#pragma once

#include <string>

#include "platform/view/view.hpp"

namespace platform {

/// The readable form of a tree: one node a line, children indented two spaces below it, then
/// the node's modifiers in the order applied, one a line at the node's own indentation; a view
/// that a modifier holds (a background, a label) is indented below that modifier. Every line
/// ends in a newline. The format is written down in docs/view-tree-format.md.
[[nodiscard]] std::string dump(const View& view);

/// Appends the readable form of `view` to `out`, its first line indented `depth` levels.
void appendDump(std::string& out, const View& view, int depth);

}  // namespace platform
