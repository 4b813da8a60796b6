// Layout and SVG drawing of the Live Activity's Lock Screen while recording, as the extension
// builds it: icon, title over a status line with a live clock, a spacer and two buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.hpp"
#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "host/layout/layout.hpp"
#include "host/render/surface_svg.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/view/environment.hpp"

namespace {

using namespace brindlex::host;
using platform::View;

const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);

View lockScreenRow() {
  const brindlex::RecordingLiveActivityWidget::Configuration::Context context{
      {"Weekly standup with the design team"}, {brindlex::Phase::recording, 754, start, std::nullopt}};
  return brindlex::RecordingLiveActivityWidget{}.body().lockScreen(context, platform::Environment{});
}

void layoutWith(benchmark::State& state, const TextMeasurer& measurer) {
  const View row = lockScreenRow();
  const LayoutOptions options{.measurer = measurer, .now = start.addingTimeInterval(754)};
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    LayoutResult result = layout(row, {371.0, 160.0}, options);
    benchmark::DoNotOptimize(result);
  }
}

void BM_LayoutLockScreenRowFixedAdvances(benchmark::State& state) {
  const FixedAdvanceMeasurer measurer;
  layoutWith(state, measurer);
}
BENCHMARK(BM_LayoutLockScreenRowFixedAdvances);

void BM_LayoutLockScreenRowFreeType(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  layoutWith(state, *measurer);
}
BENCHMARK(BM_LayoutLockScreenRowFreeType);

// Layout and the whole SVG document, as a render of one content state costs.
void BM_RenderLockScreenSvgFreeType(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const View row = lockScreenRow();
  const RenderOptions options{.layout = {.measurer = *measurer, .now = start.addingTimeInterval(754)}};
  std::size_t bytes = 0;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    std::string svg = renderLockScreenSvg(row, options).svg;
    bytes = svg.size();
    benchmark::DoNotOptimize(svg);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderLockScreenSvgFreeType);

}  // namespace
