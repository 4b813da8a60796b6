/*
 * Constructs the two widgets; their order must match Body's template arguments.
 */
#include "extension/entry/brindlex_widgets_bundle.hpp"

namespace brindlex {

BrindlexWidgetsBundle::Body BrindlexWidgetsBundle::body() const {
  return Body(StartRecordingWidget{}, RecordingLiveActivityWidget{});
}

}  // namespace brindlex
