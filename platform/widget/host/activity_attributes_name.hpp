#pragma once

#include <string_view>

namespace platform {

/// The name under which the host knows an attributes type ("RecordingActivityAttributes"): its
/// `typeName`, or what a specialisation of this variable gives for a type without one.
template <class Attributes>
inline constexpr std::string_view activityAttributesName = Attributes::typeName;

}  // namespace platform
