#pragma once

#include <optional>

#include "host/layout/layout_element.hpp"
#include "host/layout/layout_options.hpp"
#include "platform/view/view.hpp"

namespace brindlex::host {

/// The resolved tree of `view`, or none when it shows nothing. Surface backgrounds and the
/// system action colour go to `requests`.
[[nodiscard]] std::optional<Element> resolveLayoutTree(const platform::View& view, const LayoutOptions& options,
                                                       SurfaceRequests& requests);

}  // namespace brindlex::host
