#include "host/cli/start_widget_families.hpp"

namespace brindlex::host {

std::vector<platform::WidgetFamily> startWidgetFamilies() {
  return {platform::WidgetFamily::systemSmall, platform::WidgetFamily::accessoryCircular,
          platform::WidgetFamily::accessoryRectangular};
}

}  // namespace brindlex::host
