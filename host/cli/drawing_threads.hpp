#pragma once

#include <cstddef>

namespace brindlex::host {

/// How many threads to draw `pages` pages on: one per core this process may run on (its CPU
/// affinity, which `taskset` or a container narrows, not every core the machine has), at most
/// 16 since each thread opens fonts of its own, and never more than there are pages.
[[nodiscard]] std::size_t drawingThreads(std::size_t pages);

}  // namespace brindlex::host
