#pragma once

#include "platform/intents/intent_result.hpp"

// Boost.Asio's coroutine type, declared: the intents' contracts and catalog name the operation
// an intent's perform returns, and only the units that start or await one include
// <boost/asio/awaitable.hpp> (2 s of every unit's compile that includes an intent header).
namespace boost::asio {
class any_io_executor;
template <typename T, typename Executor>
class awaitable;
}  // namespace boost::asio

namespace platform {

/// What an intent's perform returns: `boost::asio::awaitable<IntentResult>`, spelt whole, since
/// the default executor is declared only by Boost.Asio's header.
using IntentOperation = boost::asio::awaitable<IntentResult, boost::asio::any_io_executor>;

}  // namespace platform
