#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "host/layout/layout_element.hpp"
#include "host/layout/layout_options.hpp"
#include "platform/view/view.hpp"

namespace brindlex::host {

/// A resolved tree and how much of each kind it holds, which lets a layout size its tables and its
/// result once instead of growing them.
struct LayoutTree {
  Element root;
  std::size_t elements = 0;  ///< every element; their indices run from 0 to this
  std::size_t leaves = 0;    ///< texts, symbols and circles: each draws at most one command
  std::size_t taps = 0;      ///< buttons and links: each records one tap target
};

/// `text` copied into `arena`, where a layout keeps the texts it makes; empty text costs nothing.
[[nodiscard]] std::string_view copiedInto(LayoutArena& arena, std::string_view text);

/// The resolved tree of `view`, or none when it shows nothing, its elements numbered in
/// `Element::index` from 0 and its children allocated from `arena`, which must outlive it.
/// Surface backgrounds and the system action colour go to `requests`.
[[nodiscard]] std::optional<LayoutTree> resolveLayoutTree(const platform::View& view, const LayoutOptions& options,
                                                          SurfaceRequests& requests, LayoutArena& arena);

}  // namespace brindlex::host
