#pragma once

#include <vector>

#include "platform/widget/widget_family.hpp"

namespace brindlex::host {

/// The families the start-recording widget declares, in its order.
[[nodiscard]] std::vector<platform::WidgetFamily> startWidgetFamilies();

}  // namespace brindlex::host
