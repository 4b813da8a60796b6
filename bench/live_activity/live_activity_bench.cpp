// One content-state update: what the host asks of the extension when the app publishes a new
// state. Both presentations are built afresh; then, as the host would send them, written as JSON.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.hpp"
#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view_json.hpp"

namespace {

using namespace brindlex;

using Context = platform::ActivityViewContext<RecordingActivityAttributes>;

// Argument 0: recording on 17.0 (the largest trees: animated icon, live clock, two buttons);
// 1: paused on 16.4 (no effect, fixed clock, no buttons).
struct Update {
  Context context;
  platform::Environment environment;
};

Update updateFor(std::int64_t which) {
  ContentState state;
  state.phase = which == 0 ? Phase::recording : Phase::paused;
  state.elapsed = 754;
  state.runningSince = platform::Date{700000000};
  Update update{Context{RecordingActivityAttributes{"Interview with the mayor"}, state}, platform::Environment{}};
  update.environment.systemVersion = which == 0 ? platform::SystemVersion{17, 0, 0} : platform::SystemVersion{16, 4, 0};
  return update;
}

void buildPresentations(benchmark::State& state) {
  const Update update = updateFor(state.range(0));
  const auto configuration = RecordingLiveActivityWidget{}.body();
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    platform::View lockScreen = configuration.lockScreen(update.context, update.environment);
    platform::DynamicIsland island = configuration.dynamicIsland(update.context, update.environment);
    benchmark::DoNotOptimize(lockScreen);
    benchmark::DoNotOptimize(island);
  }
}
BENCHMARK(buildPresentations)->Arg(0)->Arg(1);

void buildPresentationsAndWriteJson(benchmark::State& state) {
  const Update update = updateFor(state.range(0));
  const auto configuration = RecordingLiveActivityWidget{}.body();
  std::size_t bytes = 0;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    const std::string lockScreen = platform::toJson(configuration.lockScreen(update.context, update.environment));
    const std::string island = platform::toJson(configuration.dynamicIsland(update.context, update.environment));
    bytes = lockScreen.size() + island.size();
    benchmark::DoNotOptimize(lockScreen.data());
    benchmark::DoNotOptimize(island.data());
  }
  state.counters["json bytes"] = static_cast<double>(bytes);
}
BENCHMARK(buildPresentationsAndWriteJson)->Arg(0)->Arg(1);

}  // namespace
