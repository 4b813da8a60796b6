#pragma once

#include <memory_resource>
#include <optional>

#include "host/layout/layout_element.hpp"
#include "host/layout/layout_options.hpp"
#include "platform/view/view.hpp"

namespace brindlex::host {

/// The resolved tree of `view`, or none when it shows nothing, its elements numbered in
/// `Element::index` from 0 and its children allocated from `arena`, which must outlive it.
/// Surface backgrounds and the system action colour go to `requests`.
[[nodiscard]] std::optional<Element> resolveLayoutTree(const platform::View& view, const LayoutOptions& options,
                                                       SurfaceRequests& requests, std::pmr::memory_resource& arena);

}  // namespace brindlex::host
