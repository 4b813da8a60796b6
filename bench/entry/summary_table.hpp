#pragma once

// A benchmark main that prints, after Google Benchmark's own table, the time of a few chosen
// benchmarks per item and the ratios between them, all from the one run on the same core.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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
};

struct SummaryRatio {
  std::string label;
  /// Labels of two summary lines: the first's time over the second's.
  std::string numerator;
  std::string denominator;
};

namespace detail {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      secondsPerIteration[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
  }
  std::map<std::string, double> secondsPerIteration;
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
  std::printf("\n%-40s %14s\n", "summary (real time per item)", "ns");
  for (const SummaryLine& line : lines) {
    for (const auto& [name, seconds] : reporter.secondsPerIteration) {
      if (name.rfind(line.benchmark, 0) != 0) continue;
      nanoseconds[line.label] = seconds * 1e9 / line.itemsPerIteration;
      std::printf("%-40s %14.1f\n", line.label.c_str(), nanoseconds[line.label]);
      break;
    }
  }
  for (const SummaryRatio& ratio : ratios) {
    const auto top = nanoseconds.find(ratio.numerator);
    const auto bottom = nanoseconds.find(ratio.denominator);
    if (top == nanoseconds.end() || bottom == nanoseconds.end() || bottom->second == 0) continue;
    std::printf("%-40s %14.2f\n", ratio.label.c_str(), top->second / bottom->second);
  }
  return 0;
}

}  // namespace bench
