/*
 * Times one drawing through SvgWriter, from an empty 371 by 160 canvas to the finished document.
 * The glyphs and text style are prepared before the loop, and each pass then builds its own
 * writer, opens a clipped group, draws into it, closes it and finishes.
 */
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "host/svg/svg_writer.hpp"
#include "host/symbols/symbol_glyph.hpp"

namespace {

using namespace brindlex::host;

// About what one Lock Screen presentation draws: background, icon, three texts, two buttons.
void writeLockScreenSized(benchmark::State& state) {
  const SymbolGlyph waveform = symbolGlyph("waveform");
  const SymbolGlyph pause = symbolGlyph("pause.fill");
  const SvgTextStyle text{.fontFamily = "DejaVu Sans, Droid Sans Fallback", .fontSize = 17};
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    SvgWriter writer(371, 160);
    // The clip is made first because beginGroup takes the string returned here.
    const std::string clip = writer.clipRect({0, 0, 371, 160}, 22);
    writer.beginGroup({.clipPath = clip});
    writer.rect({0, 0, 371, 160}, ShapeStyle::filled({0.2, 0.1, 0.4}));
    writer.symbol(waveform.drawing(), {16, 16}, 22, {1, 0.2, 0.2});
    writer.text({52, 34}, "Interview <with> the mayor", text);
    writer.text({52, 56}, "Recording", text);
    writer.text({300, 34}, "12:34", text);
    writer.roundedRect({16, 100, 160, 44}, 22, ShapeStyle::filled({1, 0.8, 0.2}));
    writer.symbol(pause.drawing(), {30, 111}, 22, {0, 0, 0});
    writer.endGroup();
    // finish() is called on an rvalue, so the writer is given up here and the next pass starts a
    // new one.
    benchmark::DoNotOptimize(std::move(writer).finish());
  }
}
BENCHMARK(writeLockScreenSized);

}  // namespace
