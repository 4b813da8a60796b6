#pragma once

#include <string>
#include <vector>

#include "platform/view/node_blocks.hpp"

namespace brindlex::host {

// A layout's result keeps its lists and strings in the node blocks the view tree is made of, not
// the heap: a render in steady state takes no allocation for them, and the result stays a value
// that owns what it holds.

/// A list in a layout's result.
template <class T>
using ResultList = std::vector<T, platform::NodeAllocator<T>>;

/// A string in a layout's result.
using ResultString = std::basic_string<char, std::char_traits<char>, platform::NodeAllocator<char>>;

}  // namespace brindlex::host
