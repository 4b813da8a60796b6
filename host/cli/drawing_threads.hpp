#pragma once

#include <cstddef>
#include <expected>
#include <functional>

#include "host/error/host_error.hpp"

namespace brindlex::host {

/// How many threads to draw `pages` pages on: one per core this process may run on (its CPU
/// affinity, which `taskset` or a container narrows, not every core the machine has), at most
/// 16 since each thread opens fonts of its own, and never more than there are pages.
[[nodiscard]] std::size_t drawingThreads(std::size_t pages);

class FreeTypeMeasurer;

/// Calls `draw` for each of `pages` pages, on `threads` threads at most, each with a measurer of
/// its own (a measurer caches, so it serves one thread), until a call returns false. A page that
/// no thread drew, with none stopping, is one whose every thread lacked a measurer: that error.
[[nodiscard]] std::expected<void, HostError> drawEachPage(
    std::size_t pages, std::size_t threads, const std::function<bool(std::size_t, const FreeTypeMeasurer&)>& draw);

}  // namespace brindlex::host
