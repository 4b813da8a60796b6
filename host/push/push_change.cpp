/*
 * Copies a read payload into the start or the change that the activity system takes, field by
 * field and without checking it.
 */
#include "host/push/push_change.hpp"

namespace brindlex::host {

ActivityStart activityStartOf(const PushPayload& start) {
  // Missing attributes or content state become empty values here, not an error.
  return ActivityStart{start.attributes.value_or(CodedAttributes{}), start.contentState.value_or(std::string()),
                       start.timestamp, start.staleDate, start.relevanceScore};
}

ActivityChange activityChangeOf(const PushPayload& payload) {
  ActivityChange change;
  // Anything but an end counts as an update.
  change.kind = payload.event == PushEvent::end ? ActivityChange::Kind::end : ActivityChange::Kind::update;
  change.timestamp = payload.timestamp;
  change.state = payload.contentState;
  change.staleDate = payload.staleDate;
  change.dismissalDate = payload.dismissalDate;
  change.relevanceScore = payload.relevanceScore;
  return change;
}

}  // namespace brindlex::host
