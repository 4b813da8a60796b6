#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>

#include <utility>

#include "platform/runtime/fail_fast.hpp"
#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/main_actor.hpp"

namespace platform {

/// Runs `operation` on the general-purpose executor and blocks the calling thread until it
/// completes: its value, or its exception rethrown. For threads of the host's own (a protocol
/// loop, a test), while another thread drives the main actor. Never from the main actor or the
/// general-purpose executor, which would wait on themselves: that fails at once.
template <class T>
T blockingWait(boost::asio::awaitable<T> operation) {
  if (MainActor::shared().isCurrent()) failFast("blockingWait on the main actor would wait on itself");
  if (isOnGeneralExecutor()) {
    failFast("blockingWait on the general-purpose executor would hold up the work it waits for");
  }
  return boost::asio::co_spawn(generalExecutor(), std::move(operation), boost::asio::use_future).get();
}

}  // namespace platform
