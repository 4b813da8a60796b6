#pragma once

// A view and, with it, the node it points to: the modifiers are built in place where they are
// applied, which needs the node's layout (view_node.hpp).
#include "platform/view/view_core.hpp"
#include "platform/view/view_node.hpp"
