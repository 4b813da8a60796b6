// What a widget host sees of the extension: requests answered per second, and how long a fresh
// process takes to give its first answer. The process benchmarks count time and allocations on
// the host's side; the handler benchmark counts them inside the handler.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/allocation_counter.hpp"
#include "bench/entry/activity_request.hpp"
#include "bench/entry/line_process.hpp"
#include "bench/entry/summary_table.hpp"
#include "extension/entry/extension_request_handler.hpp"

namespace {

using bench::Process;

// The handler alone, in this process, is measured by update_baseline_bench.
using bench::activityRequest;

#ifdef BRINDLEX_WIDGETS_EXECUTABLE

// One request at a time: the host waits for each answer before it asks again.
void BM_ProcessActivityRoundTrip(benchmark::State& state) {
  Process process(BRINDLEX_WIDGETS_EXECUTABLE);
  const std::string line = activityRequest + "\n";
  process.send(line);
  process.readLines(1);
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    process.send(line);
    process.readLines(1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProcessActivityRoundTrip)->UseRealTime();

constexpr std::int64_t pipelinedBatch = 256;

// Requests streamed without waiting through `process`: how many it answers per second.
void pipelined(benchmark::State& state, Process& process) {
  const auto batch = static_cast<std::size_t>(state.range(0));
  std::string lines;
  for (std::size_t i = 0; i < batch; ++i) lines += activityRequest + "\n";
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    std::thread writer([&] { process.send(lines); });
    process.readLines(batch);
    writer.join();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
}

void BM_ProcessActivityPipelined(benchmark::State& state) {
  Process process(BRINDLEX_WIDGETS_EXECUTABLE);
  pipelined(state, process);
}
BENCHMARK(BM_ProcessActivityPipelined)->Arg(pipelinedBatch)->UseRealTime();

// The same stream through a process that only writes answers of the same size: the cost of the
// pipes and the copying alone, for comparison.
void BM_TrivialLineProcessPipelined(benchmark::State& state) {
  const std::size_t answerBytes = brindlex::makeExtensionRequestHandler({}).handle(activityRequest).size() + 1;
  Process process(TRIVIAL_LINE_PROCESS,
                  std::vector<std::string>{"BRINDLEX_ANSWER_BYTES=" + std::to_string(answerBytes)});
  pipelined(state, process);
}
BENCHMARK(BM_TrivialLineProcessPipelined)->Arg(pipelinedBatch)->UseRealTime();

// From starting the process to its first answer (a describe), as a host launching it sees.
void BM_ProcessStartToFirstResponse(benchmark::State& state) {
  const std::string describe = "{\"id\":1,\"op\":\"describe\"}\n";
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Process process(BRINDLEX_WIDGETS_EXECUTABLE);
    process.send(describe);
    process.readLines(1);
    const auto answered = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(answered - start).count());
    process.closeInput();
  }
}
BENCHMARK(BM_ProcessStartToFirstResponse)->UseManualTime()->Unit(benchmark::kMillisecond);

#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef BRINDLEX_WIDGETS_EXECUTABLE
  constexpr double batch = pipelinedBatch;
  return bench::runWithSummary(
      argc, argv,
      {{"extension process, pipelined", "BM_ProcessActivityPipelined", batch, false},
       {"trivial line process, pipelined", "BM_TrivialLineProcessPipelined", batch, false}},
      {{"extension / trivial line process", "extension process, pipelined", "trivial line process, pipelined"}});
#else
  return bench::runWithSummary(argc, argv, {}, {});
#endif
}
