/*
 * Reads the declared families from a freshly built widget's configuration on each call.
 */
#include "host/cli/start_widget_families.hpp"

#include "extension/start_widget/start_recording_widget.hpp"

namespace brindlex::host {

std::vector<platform::WidgetFamily> startWidgetFamilies() { return StartRecordingWidget{}.body().supportedFamilies(); }

}  // namespace brindlex::host
