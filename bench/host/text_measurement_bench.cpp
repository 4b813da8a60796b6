#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "host/text/freetype_measurer.hpp"

namespace {

using brindlex::host::FontWeight;
using brindlex::host::FreeTypeMeasurer;
using brindlex::host::TextFont;

// A title as a recording's Live Activity shows it; the cache is warm after the first pass.
void measureTitle(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const TextFont font{.pointSize = 17, .weight = FontWeight::semibold};
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(measurer->measure("Interview with the mayor 録音", font));
  }
}
BENCHMARK(measureTitle);

// Cutting a title too long for 200 points with an ellipsis.
void fitTitle(benchmark::State& state, const std::string& title) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const TextFont font{.pointSize = 17, .weight = FontWeight::semibold};
  bench::AllocationCounter counter(state);
  for (auto _ : state) benchmark::DoNotOptimize(measurer->fit(title, font, 200));
}

void fitLongTitle(benchmark::State& state) {
  fitTitle(state, "Interview with the mayor about the harbour, the ferry timetable and the new bridge");
}
BENCHMARK(fitLongTitle);

// Text beyond ASCII is cut at character boundaries found by ICU.
void fitLongNonAsciiTitle(benchmark::State& state) {
  fitTitle(state, "Entretien avec la maire \u00e0 propos du port, du ferry et du nouveau pont \u00e9troit 録音");
}
BENCHMARK(fitLongNonAsciiTitle);

void openMeasurer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FreeTypeMeasurer::open());
}
BENCHMARK(openMeasurer);

}  // namespace
