#include "platform/runtime/general_executor.hpp"

#include <algorithm>
#include <thread>

namespace platform {

namespace {

boost::asio::thread_pool& pool() noexcept {
  // Never destroyed: joining at exit would wait on work that may never finish.
  static boost::asio::thread_pool* const threads = new boost::asio::thread_pool(generalExecutorThreadCount());
  return *threads;
}

}  // namespace

std::size_t generalExecutorThreadCount() noexcept {
  return std::max<std::size_t>(2, std::thread::hardware_concurrency());
}

GeneralExecutor generalExecutor() noexcept { return pool().get_executor(); }

bool isOnGeneralExecutor() noexcept { return pool().get_executor().running_in_this_thread(); }

}  // namespace platform
