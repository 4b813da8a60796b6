#pragma once

#include <cstddef>

namespace platform {

/// The most bytes an activity's attributes and content state may take together in their coded
/// form; the activity system refuses larger ones.
inline constexpr std::size_t maxActivityDataSize = 4096;

/// The most bytes a whole push payload may take, as sent (its `aps` wrapper, spacing and every
/// other member included); the push service refuses larger ones.
inline constexpr std::size_t maxPushPayloadSize = 4096;

}  // namespace platform
