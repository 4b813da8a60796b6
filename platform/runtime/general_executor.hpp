#pragma once

#include <boost/asio/thread_pool.hpp>

#include <cstddef>

namespace platform {

/// The executor of work that belongs to no actor: a pool of threads sized to the machine.
using GeneralExecutor = boost::asio::thread_pool::executor_type;

/// The process's general-purpose executor. Its pool starts on first use and lives until the
/// process ends.
[[nodiscard]] GeneralExecutor generalExecutor() noexcept;

/// Whether the calling code runs on one of the general-purpose executor's threads.
// Out of line on purpose: a coroutine that has moved threads must look its thread up afresh.
[[nodiscard]] bool isOnGeneralExecutor() noexcept;

/// How many threads the general-purpose executor runs: the machine's hardware threads, and at
/// least two, so that one busy piece of work never holds up all the others.
[[nodiscard]] std::size_t generalExecutorThreadCount() noexcept;

}  // namespace platform
