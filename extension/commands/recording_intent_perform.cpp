#include "extension/commands/recording_intent_perform.hpp"

#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"

namespace brindlex {

namespace {

boost::asio::awaitable<platform::IntentResult> performSteps(RecordingCommandCenter::Command command) {
  // 1. We start on the general-purpose executor, where performRecordingCommand started us, on
  // a line of execution of our own that the caller's cancellation doesn't reach.
  // 2. The center belongs to the main actor: it is fetched there, in the visit that starts
  // send, rather than in a visit of its own that would only come back here to go there again;
  // 3. send runs on the main actor, and calls the handler if one is installed;
  // 4. once it has completed we are back on our own executor.
  co_await RecordingCommandCenter::sendToShared(command);
  // 5. Nothing to report, with or without a handler.
  co_return platform::IntentResult::result();
}

}  // namespace

boost::asio::awaitable<platform::IntentResult> performRecordingCommand(RecordingCommandCenter::Command command) {
  return platform::runOn(platform::generalExecutor(), performSteps(command));
}

}  // namespace brindlex
