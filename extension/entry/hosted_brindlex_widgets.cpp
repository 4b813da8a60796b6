/*
 * Makes a new bundle value for each call and turns it into hosted widgets.
 */
#include "extension/entry/hosted_brindlex_widgets.hpp"

#include "platform/widget/host/hosted_widgets.hpp"

namespace brindlex {

std::vector<platform::HostedWidget> hostedBrindlexWidgets() { return platform::hostedWidgets(BrindlexWidgetsBundle{}); }

}  // namespace brindlex
