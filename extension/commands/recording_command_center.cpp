#include "extension/commands/recording_command_center.hpp"

#include <exception>
#include <string>
#include <utility>

#include <boost/asio/this_coro.hpp>

#include "platform/runtime/fail_fast.hpp"
#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"

namespace brindlex {

namespace {

using Handler = RecordingCommandCenter::Handler;

// Runs off the main actor, holding the reference `send` took until the call has ended, so the
// callable and what it captures outlive the call even if the handler is replaced meanwhile.
boost::asio::awaitable<void> callHandler(std::shared_ptr<const Handler> handler,
                                         RecordingCommandCenter::Command command) {
  try {
    co_await (*handler)(command);
  } catch (const std::exception& error) {
    platform::failFast(std::string("a recording command handler threw, and handlers can't fail: ") + error.what());
  } catch (...) {
    platform::failFast("a recording command handler threw, and handlers can't fail");
  }
  handler.reset();
}

}  // namespace

RecordingCommandCenter& RecordingCommandCenter::shared() {
  platform::MainActor::shared().assertIsCurrent();
  // Never destroyed, so a handler call still running while the process exits never finds it gone.
  static RecordingCommandCenter* const center = new RecordingCommandCenter();
  return *center;
}

std::shared_ptr<const Handler> RecordingCommandCenter::handler() const {
  platform::MainActor::shared().assertIsCurrent();
  return handler_;
}

void RecordingCommandCenter::setHandler(std::shared_ptr<const Handler> handler) {
  platform::MainActor::shared().assertIsCurrent();
  if (handler && !*handler) handler.reset();
  handler_ = std::move(handler);
}

void RecordingCommandCenter::setHandler(Handler handler) {
  setHandler(handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr);
}

template <class ReadHandler>
boost::asio::awaitable<void> RecordingCommandCenter::deliver(ReadHandler readHandler, Command command) {
  // The awaiter's cancellation doesn't cut a send short: once a command is read it reaches the
  // handler. Restored before we return, for the awaiter's own later steps.
  const bool awaiterThrowsIfCancelled = co_await boost::asio::this_coro::throw_if_cancelled();
  co_await boost::asio::this_coro::throw_if_cancelled(false);
  // 1. On the main actor, read the handler once: this call uses what is installed now, whatever
  // happens later.
  std::shared_ptr<const Handler> handler = co_await platform::onMainActor(std::move(readHandler));
  // 2. Nothing installed: nothing to do, and nothing kept for a later handler. 3. Otherwise our
  // own reference goes with the call, which runs on the general-purpose executor; the main
  // actor serves other work (other sends, handler changes) while we wait.
  if (handler) {
    auto call = callHandler(std::move(handler), command);
    // Awaited on the general-purpose executor itself, by a line of execution that nothing can
    // cancel (a perform's), the call can run right here: starting it anew there would only
    // queue it behind a hop onto the executor we are already on.
    const boost::asio::any_io_executor here = co_await boost::asio::this_coro::executor;
    const boost::asio::cancellation_state cancellation = co_await boost::asio::this_coro::cancellation_state;
    if (here.target<platform::GeneralExecutor>() != nullptr && !cancellation.slot().is_connected()) {
      co_await std::move(call);
    } else {
      co_await platform::runOn(platform::generalExecutor(), std::move(call));
    }
  }
  // 4. The call has dropped the reference; back on the main actor, then complete where we were
  // awaited.
  co_await platform::onMainActor([] { platform::MainActor::shared().assertIsCurrent(); });
  co_await boost::asio::this_coro::throw_if_cancelled(awaiterThrowsIfCancelled);
}

boost::asio::awaitable<void> RecordingCommandCenter::send(Command command) {
  return deliver(
      [this] {
        platform::MainActor::shared().assertIsCurrent();
        return handler_;
      },
      command);
}

boost::asio::awaitable<void> RecordingCommandCenter::sendToShared(Command command) {
  return deliver([] { return shared().handler_; }, command);
}

}  // namespace brindlex
