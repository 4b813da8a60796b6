#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "host/cli/preview_command.hpp"
#include "host/cli/surface_output.hpp"
#include "host/gallery/gallery_page.hpp"
#include "host/text/freetype_measurer.hpp"

namespace {

using namespace brindlex::host;

// The settings `brindlex-host preview` draws with by default, at a fixed moment.
RenderSettings previewSettings() {
  RenderSettings settings;
  settings.locale = platform::Locale::named("en");
  settings.now = platform::Date::fromUnixSeconds(1700000000);
  return settings;
}

// The whole gallery, drawn and written as HTML, without the file write.
void buildPreviewPage(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const PreviewRequest request{"unused", "Interview with Ada", previewSettings()};
  bench::AllocationCounter counter(state);
  for (auto _ : state) benchmark::DoNotOptimize(galleryHtml(previewGallery(request, *measurer)));
}
BENCHMARK(buildPreviewPage)->Unit(benchmark::kMillisecond);

// One `render lockScreen --format svg`, without process start and decoding.
void renderLockScreenSvg(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const RenderSettings settings = previewSettings();
  const ActivitySnapshot activity{{"Interview with Ada"},
                                  {brindlex::Phase::recording, 754, settings.now.addingTimeInterval(-754), {}}};
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        activitySurfaceOutput(CliSurface::Kind::lockScreen, activity, OutputFormat::svg, settings, &*measurer));
  }
}
BENCHMARK(renderLockScreenSvg)->Unit(benchmark::kMicrosecond);

}  // namespace
