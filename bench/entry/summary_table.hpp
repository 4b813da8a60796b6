#pragma once

// A benchmark main that prints, after Google Benchmark's own table, the time of a few chosen
// benchmarks per item (with their heap allocations and output rate where they count them) and
// the ratios between them, all from the one run on the same core.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct SummaryLine {
  /// What the line is ("project", "baseline").
  std::string label;
  /// The benchmark's name, or the start of it ("BM_ProcessActivityPipelined").
  std::string benchmark;
  /// Items one iteration handles (requests in a pipelined batch), to print the time per item.
  double itemsPerIteration = 1;
  /// Whether the work runs in this process, so that its allocations are the ones counted here.
  bool inThisProcess = true;
};

struct SummaryRatio {
  std::string label;
  /// Labels of two summary lines: the first's time over the second's.
  std::string numerator;
  std::string denominator;
};

namespace detail {

struct RecordedRun {
  double secondsPerIteration = 0;
  /// The "allocs/op" counter, where the benchmark counts allocations.
  std::optional<double> allocationsPerIteration;
  /// Bytes per second, where the benchmark sets the bytes it handles.
  std::optional<double> bytesPerSecond;
};

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reported) override {
    ConsoleReporter::ReportRuns(reported);
    for (const Run& run : reported) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      RecordedRun& recorded = runs[run.benchmark_name()];
      recorded.secondsPerIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
      // Counters arrive already averaged or turned into rates by the library.
      if (const auto found = run.counters.find("allocs/op"); found != run.counters.end()) {
        recorded.allocationsPerIteration = found->second.value;
      }
      if (const auto found = run.counters.find("bytes_per_second"); found != run.counters.end()) {
        recorded.bytesPerSecond = found->second.value;
      }
    }
  }
  std::map<std::string, RecordedRun> runs;
};

}  // namespace detail

inline int runWithSummary(int argc, char** argv, const std::vector<SummaryLine>& lines,
                          const std::vector<SummaryRatio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  detail::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::map<std::string, double> nanoseconds;
  std::printf("\n%-44s %12s %12s %10s\n", "summary (real time per item)", "ns", "allocs/item", "GB/s");
  for (const SummaryLine& line : lines) {
    for (const auto& [name, run] : reporter.runs) {
      if (name.rfind(line.benchmark, 0) != 0) continue;
      nanoseconds[line.label] = run.secondsPerIteration * 1e9 / line.itemsPerIteration;
      std::printf("%-44s %12.1f", line.label.c_str(), nanoseconds[line.label]);
      if (run.allocationsPerIteration && line.inThisProcess) {
        std::printf(" %12.2f", *run.allocationsPerIteration / line.itemsPerIteration);
      } else {
        std::printf(" %12s", "");
      }
      if (run.bytesPerSecond) std::printf(" %10.2f", *run.bytesPerSecond / 1e9);
      std::printf("\n");
      break;
    }
  }
  for (const SummaryRatio& ratio : ratios) {
    const auto top = nanoseconds.find(ratio.numerator);
    const auto bottom = nanoseconds.find(ratio.denominator);
    if (top == nanoseconds.end() || bottom == nanoseconds.end() || bottom->second == 0) continue;
    std::printf("%-44s %12.2f\n", ratio.label.c_str(), top->second / bottom->second);
  }
  return 0;
}

}  // namespace bench
