#pragma once

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/core/hasher.hpp"

namespace brindlex {

/// Feeds the phase's raw value as text.
void hashInto(platform::Hasher& hasher, Phase phase);

/// Feeds, in field order: the phase's raw value; elapsed's bit pattern (both zeros as 0);
/// runningSince as byte 0, or byte 1 and the date; detail as byte 0, or byte 1 and the text.
void hashInto(platform::Hasher& hasher, const ContentState& state);

}  // namespace brindlex
