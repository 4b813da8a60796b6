#pragma once

#include <boost/asio/co_spawn.hpp>

#include <exception>
#include <string>
#include <utility>

#include "platform/runtime/fail_fast.hpp"

namespace platform {

/// Starts `operation` (an awaitable, or a function returning one, kept alive until it ends) on
/// `executor` without waiting for it. Nothing awaits it, so an exception escaping it has no one
/// to go to: that aborts the process with its message rather than vanishing.
template <class Executor, class Operation>
void startDetached(Executor executor, Operation operation) {
  boost::asio::co_spawn(std::move(executor), std::move(operation), [](const std::exception_ptr& failure, auto&&...) {
    if (!failure) return;
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      failFast(std::string("a detached operation threw: ") + error.what());
    } catch (...) {
      failFast("a detached operation threw");
    }
  });
}

}  // namespace platform
