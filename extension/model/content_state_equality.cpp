#include "extension/model/recording_activity_attributes.hpp"

#include "platform/core/text.hpp"

namespace brindlex {

bool operator==(const ContentState& a, const ContentState& b) {
  // Phases are equal exactly when their raw values are. Doubles compare as floating point, so a
  // NaN elapsed equals nothing and the two zeros are equal; dates likewise.
  if (a.phase != b.phase || !(a.elapsed == b.elapsed)) return false;
  if (a.runningSince.has_value() != b.runningSince.has_value()) return false;
  if (a.runningSince && !(*a.runningSince == *b.runningSince)) return false;
  if (a.detail.has_value() != b.detail.has_value()) return false;
  return !a.detail || platform::textEquals(*a.detail, *b.detail);
}

}  // namespace brindlex
