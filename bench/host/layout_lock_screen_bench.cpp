// Layout and SVG drawing of a Lock Screen-sized row: icon, title over a status line with a live
// clock, a spacer and two 36-point buttons, as the Live Activity shows while recording.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/allocation_counter.hpp"
#include "host/layout/layout.hpp"
#include "host/render/surface_svg.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/view/intent_reference.hpp"
#include "platform/view/views.hpp"

namespace {

using namespace brindlex::host;
using platform::Font;
using platform::Text;
using platform::VerticalAlignment;
using platform::View;

constexpr platform::Color purple = platform::Color::sRGB(38 / 255.0, 0, 62 / 255.0);
constexpr platform::Color cream = platform::Color::sRGB(1, 236 / 255.0, 176 / 255.0);
constexpr platform::Color yellow = platform::Color::sRGB(1, 232 / 255.0, 128 / 255.0);
constexpr platform::Color red = platform::Color::sRGB(245 / 255.0, 63 / 255.0, 54 / 255.0);

const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);

View control(std::string_view intent, const char* symbol, platform::Color circle, const char* label) {
  return platform::Button(platform::IntentReference{intent}, platform::Image::systemName(symbol).frame(36.0, 36.0))
      .buttonStyle(platform::ButtonStyle::plain)
      .foregroundStyle(purple)
      .background(platform::Circle{}.fill(circle))
      .accessibilityLabel(Text::localized(label));
}

View lockScreenRow() {
  const auto interval = *platform::ClosedDateRange::between(start, platform::Date::distantFuture);
  return platform::HStack(VerticalAlignment::center, 12.0,
                          {platform::AnyView(platform::Image::systemName("waveform")
                                                 .foregroundStyle(red)
                                                 .symbolEffect(platform::VariableColorSymbolEffect::iterative,
                                                               platform::SymbolEffectOptions::repeating))
                               .font(Font::title2),
                           platform::VStack(platform::HorizontalAlignment::leading, 2.0,
                                            {Text::verbatim("Weekly standup with the design team")
                                                 .font(Font::headline)
                                                 .foregroundStyle(platform::Color::white)
                                                 .lineLimit(1),
                                             platform::HStack(VerticalAlignment::center, 6.0,
                                                              {Text::verbatim("Recording").foregroundStyle(cream),
                                                               Text::localized("\xC2\xB7").foregroundStyle(cream),
                                                               Text::timer(interval, std::nullopt, false, true)
                                                                   .foregroundStyle(platform::Color::white)
                                                                   .monospacedDigit()})
                                                 .font(Font::subheadline)
                                                 .lineLimit(1)}),
                           platform::Spacer(8.0),
                           platform::AnyView(platform::HStack(
                               VerticalAlignment::center, 10.0,
                               {control("PauseRecordingIntent", "pause.fill", cream, "Pause"),
                                control("StopRecordingIntent", "stop.fill", yellow, "Stop and save")}))})
      .padding()
      .widgetURL("brindlex://home")
      .activityBackgroundTint(purple);
}

void layoutWith(benchmark::State& state, const TextMeasurer& measurer) {
  const View row = lockScreenRow();
  LayoutOptions options;
  options.measurer = &measurer;
  options.now = start.addingTimeInterval(754);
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
  RenderOptions options;
  options.measurer = &*measurer;
  options.now = start.addingTimeInterval(754);
  std::size_t bytes = 0;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    std::string svg = renderLockScreenSvg(row, options);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderLockScreenSvgFreeType);

}  // namespace
