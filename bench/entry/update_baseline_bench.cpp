// One Live Activity update, request line in and response line out, three ways in one run: the
// extension's own handler, the ordinary way (bench/entry/ordinary_update.cpp) and the floor that
// no implementation can beat (a simdjson parse of the line and a copy of the answer's bytes).
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstring>
#include <string>

#include "bench/allocation_counter.hpp"
#include "bench/entry/activity_request.hpp"
#include "bench/entry/ordinary_update.hpp"
#include "bench/entry/summary_table.hpp"
#include "extension/entry/extension_request_handler.hpp"
#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/view_json.hpp"

namespace {

using bench::activityRequest;

void BM_ProjectUpdate(benchmark::State& state) {
  auto handler = brindlex::makeExtensionRequestHandler({});
  std::string out;
  handler.handle(activityRequest, out);
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    out.clear();
    handler.handle(activityRequest, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_ProjectUpdate);

void BM_OrdinaryUpdate(benchmark::State& state) {
  std::string out;
  bench::ordinaryActivityUpdate(activityRequest, out);
  if (out.find("\"ok\":true") == std::string::npos) state.SkipWithError("the ordinary update failed");
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    out.clear();
    bench::ordinaryActivityUpdate(activityRequest, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_OrdinaryUpdate);

// The request parsed by simdjson into its DOM, and the answer's bytes copied to the output.
void BM_FloorParseAndCopy(benchmark::State& state) {
  const std::string answer = brindlex::makeExtensionRequestHandler({}).handle(activityRequest);
  const simdjson::padded_string line(activityRequest);
  simdjson::dom::parser parser;
  std::string out(answer.size(), '\0');
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    auto document = parser.parse(line.data(), line.size(), false);
    benchmark::DoNotOptimize(document);
    std::memcpy(out.data(), answer.data(), answer.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(answer.size());
}
BENCHMARK(BM_FloorParseAndCopy);

// What the request line holds, decoded, and the widget that builds its trees.
struct DecodedUpdate {
  platform::ActivityViewContext<brindlex::RecordingActivityAttributes> context;
  platform::Environment environment;
  brindlex::RecordingLiveActivityWidget::Configuration configuration;
};

DecodedUpdate decodedUpdate() {
  brindlex::ContentState contentState;
  contentState.phase = brindlex::Phase::recording;
  contentState.elapsed = 754.5;
  contentState.runningSince = platform::Date{712000000};
  return {{brindlex::RecordingActivityAttributes{"Interview with the mayor"}, contentState},
          platform::Environment{},
          brindlex::RecordingLiveActivityWidget{}.body()};
}

// The update's two trees alone, built from its decoded context and destroyed.
void BM_BuildActivityTrees(benchmark::State& state) {
  const auto [context, environment, configuration] = decodedUpdate();
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    platform::View lockScreen = configuration.lockScreen(context, environment);
    platform::DynamicIsland island = configuration.dynamicIsland(context, environment);
    benchmark::DoNotOptimize(lockScreen);
    benchmark::DoNotOptimize(island);
  }
}
BENCHMARK(BM_BuildActivityTrees);

// The JSON of the update's two trees alone (built once), at the rate the response gets it.
void BM_WriteActivityTreesJson(benchmark::State& state) {
  const auto [context, environment, configuration] = decodedUpdate();
  const platform::View lockScreen = configuration.lockScreen(context, environment);
  const platform::DynamicIsland island = configuration.dynamicIsland(context, environment);
  std::string out;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    out.clear();
    platform::JsonWriter json(out);
    json.beginObject();
    json.key("lockScreen");
    platform::writeJson(json, lockScreen);
    json.key("dynamicIsland");
    platform::writeJson(json, island);
    json.endObject();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_WriteActivityTreesJson);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithSummary(argc, argv,
                               {{"project (extension handler)", "BM_ProjectUpdate"},
                                {"baseline (ordinary way)", "BM_OrdinaryUpdate"},
                                {"floor (simdjson parse + memcpy)", "BM_FloorParseAndCopy"},
                                {"both trees built (and destroyed)", "BM_BuildActivityTrees"},
                                {"JSON of both trees written", "BM_WriteActivityTreesJson"}},
                               {{"baseline / project", "baseline (ordinary way)", "project (extension handler)"},
                                {"project / floor", "project (extension handler)", "floor (simdjson parse + memcpy)"}});
}
