#include "platform/high/high.hpp"
// Only privately linked: fine in a source, not in a header.
#include "platform/side/side.hpp"
