#include <benchmark/benchmark.h>

#include <boost/asio/awaitable.hpp>

#include <thread>

#include "bench/allocation_counter.hpp"
#include "extension/commands/pause_recording_intent.hpp"
#include "extension/commands/recording_command_center.hpp"
#include "platform/runtime/blocking_wait.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"

namespace {

using brindlex::RecordingCommandCenter;

/// Drives the main actor on a thread of its own, as the host's main thread does.
class MainThread {
 public:
  MainThread()
      : keepAlive_(platform::MainActor::shared().keepAlive()), thread_([] { platform::MainActor::shared().run(); }) {}
  ~MainThread() {
    keepAlive_.reset();
    platform::MainActor::shared().stop();
    thread_.join();
  }

 private:
  platform::MainActor::KeepAlive keepAlive_;
  std::thread thread_;
};

void setHandler(RecordingCommandCenter::Handler handler) {
  platform::blockingWait(platform::onMainActor([&] { RecordingCommandCenter::shared().setHandler(handler); }));
}

// One tap's round trip as the host sees it: from its protocol thread, perform a pause and wait
// until it completes, through a handler that returns at once.
void BM_PerformRoundTrip(benchmark::State& state) {
  MainThread mainThread;
  setHandler([](RecordingCommandCenter::Command) -> boost::asio::awaitable<void> { co_return; });
  {
    bench::AllocationCounter counter(state);
    for (auto _ : state) {
      benchmark::DoNotOptimize(platform::blockingWait(brindlex::PauseRecordingIntent{}.perform()));
    }
  }
  setHandler(nullptr);
}
BENCHMARK(BM_PerformRoundTrip)->UseRealTime();

// The same without a handler: the path through the main actor alone.
void BM_PerformRoundTripWithoutHandler(benchmark::State& state) {
  MainThread mainThread;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::blockingWait(brindlex::PauseRecordingIntent{}.perform()));
  }
}
BENCHMARK(BM_PerformRoundTripWithoutHandler)->UseRealTime();

}  // namespace
