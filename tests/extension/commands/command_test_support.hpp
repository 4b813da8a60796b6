#pragma once

// Shared pieces of the command center's tests: a handler that records what reaches it and can
// be held at a gate, and a fixture that leaves the shared center empty after each test.

#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "extension/commands/recording_command_center.hpp"
#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/main_actor.hpp"
#include "tests/platform/runtime/runtime_test_support.hpp"

namespace testing_support {

using Command = brindlex::RecordingCommandCenter::Command;
using Handler = brindlex::RecordingCommandCenter::Handler;

/// What one handler has seen. `started` counts calls begun, `finished` calls ended.
struct HandlerProbe {
  explicit HandlerProbe(bool holds) : holdsAtGate(holds) {}

  std::vector<Command> received() const {
    std::lock_guard lock(mutex);
    return commands;
  }

  const bool holdsAtGate;
  AsyncGate gate;
  std::atomic<int> started{0};
  std::atomic<int> finished{0};
  /// Set if a call ran on the main actor or off the general-purpose executor.
  std::atomic<bool> ranOutOfPlace{false};
  mutable std::mutex mutex;
  std::vector<Command> commands;
};

/// A handler that records each command in `probe`, then waits at its gate if it holds there.
/// It keeps `probe` (and `keepAlive`, if given) for as long as the callable lives.
inline Handler recordingHandler(const std::shared_ptr<HandlerProbe>& probe, std::shared_ptr<void> keepAlive = nullptr) {
  return [probe, keepAlive = std::move(keepAlive)](Command command) -> boost::asio::awaitable<void> {
    if (platform::MainActor::shared().isCurrent() || !platform::isOnGeneralExecutor()) {
      probe->ranOutOfPlace = true;
    }
    {
      std::lock_guard lock(probe->mutex);
      probe->commands.push_back(command);
    }
    probe->started.fetch_add(1);
    if (probe->holdsAtGate) co_await probe->gate.wait();
    probe->finished.fetch_add(1);
  };
}

/// Leaves the shared center without a handler before and after each test.
class CommandCenterTest : public testing::Test {
 protected:
  /// Installs `handler` in the shared center, on the main actor.
  static void setSharedHandler(Handler handler) {
    platform::MainActor::shared().runUntilDone([&]() -> boost::asio::awaitable<void> {
      brindlex::RecordingCommandCenter::shared().setHandler(std::move(handler));
      co_return;
    });
  }
  static void clearSharedHandler() { setSharedHandler(nullptr); }
  void SetUp() override { clearSharedHandler(); }
  void TearDown() override { clearSharedHandler(); }

  platform::MainActor& main = platform::MainActor::shared();
};

}  // namespace testing_support
