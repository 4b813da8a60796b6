#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "host/cli/hosted_brindlex.hpp"
#include "host/cli/preview_command.hpp"
#include "host/gallery/gallery_page.hpp"
#include "host/hosting/activity_surface.hpp"
#include "host/text/freetype_measurer.hpp"

namespace {

using namespace brindlex::host;

// The settings `brindlex-host preview` draws with by default, at a fixed moment.
DrawingSettings previewSettings() {
  DrawingSettings settings;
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
  for (auto _ : state) benchmark::DoNotOptimize(galleryHtml(previewGallery(request, *measurer).value()));
}
BENCHMARK(buildPreviewPage)->Unit(benchmark::kMillisecond);

// One `render lockScreen --format svg` through the hosted bundle, decoding included, without process start.
void renderLockScreenSvg(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const DrawingSettings settings = previewSettings();
  const HostedExtension hosted = hostedBrindlexExtension();
  const auto attributes = coded(brindlex::RecordingActivityAttributes{"Interview with Ada"}).value();
  const auto contentState =
      coded(brindlex::ContentState{brindlex::Phase::recording, 754, settings.now.addingTimeInterval(-754), {}}).value();
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    const auto presentation = hosted.activity(attributes.value(), contentState.value(), settings).value();
    benchmark::DoNotOptimize(
        activitySurfaceSvg(ActivitySurface::lockScreen, presentation, hosted.renderOptions(settings, *measurer, "s")));
  }
}
BENCHMARK(renderLockScreenSvg)->Unit(benchmark::kMicrosecond);

}  // namespace
