#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/allocation_counter.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/binding/preview_states.hpp"
#include "host/cli/coded_activity.hpp"
#include "host/cli/preview_command.hpp"
#include "host/cli/preview_matrix.hpp"
#include "host/cli/preview_pages.hpp"
#include "host/gallery/gallery_page.hpp"
#include "host/hosting/surface_drawing.hpp"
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
  const HostedExtension extension = hostedBrindlex();
  bench::AllocationCounter counter(state);
  for (auto _ : state) benchmark::DoNotOptimize(galleryHtml(previewGallery(extension, request, *measurer).value()));
}
BENCHMARK(buildPreviewPage)->Unit(benchmark::kMillisecond);

// `preview --locale all --text-size all --device all`: every page (5 locales x 9 text sizes x
// 2 phones) and the index, drawn and written to files, as the command does. At most 2 s.
void writeEveryPreviewPage(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "brindlex-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  PreviewMatrix matrix{{}, parseTextSizeList("all").value(), parseDeviceList("all").value()};
  matrix.locales = parseLocaleList("all").value();
  const PreviewRequest request{folder, "Interview with Ada", previewSettings()};
  const HostedExtension extension = hostedBrindlex();
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    auto written = runPreviewPages(extension, request, matrix);
    if (!written) state.SkipWithError(written.error().message.c_str());
  }
  state.counters["pages"] = static_cast<double>(matrix.pageCount());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(writeEveryPreviewPage)->Unit(benchmark::kMillisecond);

// One `render lockScreen --format svg` through the hosted bundle, decoding included, without process start.
void renderLockScreenSvg(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const DrawingSettings settings = previewSettings();
  const HostedExtension hosted = hostedBrindlex();
  const auto attributes = codedAttributes(hosted, "Interview with Ada").value();
  // The live timer's state, started 12:34 before the moment drawn.
  const auto contentState = codedValue(recordingLifeStates(settings.now).front().contentState, "the state").value();
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    const auto presentation = hosted.activity(attributes.value(), contentState.value(), settings).value();
    benchmark::DoNotOptimize(
        activitySurfaceSvg(SurfaceKind::lockScreen, presentation, hosted.renderOptions(settings, *measurer, "s")));
  }
}
BENCHMARK(renderLockScreenSvg)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Every page drawn in memory on `state.range(0)` threads, however many cores there are: the
// processor time it takes shows what the threads' own measurers cost (each fills its caches).
void drawEveryPageOnThreads(benchmark::State& state) {
  PreviewMatrix matrix{{}, parseTextSizeList("all").value(), parseDeviceList("all").value()};
  matrix.locales = parseLocaleList("all").value();
  const PreviewRequest request{"unused", "Interview with Ada", previewSettings()};
  const HostedExtension extension = hostedBrindlex();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        previewPagesInParallel(extension, request, matrix, static_cast<std::size_t>(state.range(0))));
  }
}
BENCHMARK(drawEveryPageOnThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
}  // namespace
