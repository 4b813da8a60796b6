/*
 * Times text work done through FreeTypeMeasurer: measuring a repeated title, shaping new ones,
 * cutting long ones to a width, wrapping Japanese, and opening the measurer itself. Apart from
 * that last benchmark, the measurer is opened before the timed loop, so opening it stays out of
 * the figures. The helpers that take a title hold the loop, and the small functions registered
 * with the library only choose the text.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.hpp"
#include "host/layout/text_lines.hpp"
#include "host/text/freetype_measurer.hpp"

namespace {

using brindlex::host::FontWeight;
using brindlex::host::FreeTypeMeasurer;
using brindlex::host::TextFont;

// A title as a recording's Live Activity shows it; shaped once, then taken from the cache.
void measureTitle(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    // SkipWithError only marks the run as failed; without this return the code below would go on
    // to use a measurer that was never opened.
    return;
  }
  const TextFont font{.pointSize = 17, .weight = FontWeight::semibold};
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(measurer->measure("Interview with the mayor 録音", font));
  }
}
BENCHMARK(measureTitle);

// A title never measured before, each pass: itemizing, shaping and caching it.
void shapeNewTitle(benchmark::State& state, const std::string& title) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const TextFont font{.pointSize = 17, .weight = FontWeight::semibold};
  // Makes every text differ: the first pass measures the title followed by 0, the next by 1, so no
  // pass can be answered from an earlier one.
  std::size_t pass = 0;
  std::string text;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    // Assigning into the same string lets its buffer be reused, which keeps the cost of building
    // the text small beside the shaping timed with it.
    text = title;
    text += std::to_string(pass++);
    benchmark::DoNotOptimize(measurer->measure(text, font));
  }
}

void shapeNewLatinTitle(benchmark::State& state) { shapeNewTitle(state, "Weekly standup with the design team "); }
BENCHMARK(shapeNewLatinTitle);

void shapeNewMixedTitle(benchmark::State& state) {
  // Mixes right-to-left Arabic, Latin, Han and an emoji followed by a skin tone modifier, so one
  // short title changes both script and direction.
  shapeNewTitle(state, "\u0645\u0642\u0627\u0628\u0644\u0629 Interview \u5E02\u9577 \U0001F44B\U0001F3FD ");
}
BENCHMARK(shapeNewMixedTitle);

// Cutting a title too long for 200 points with an ellipsis.
void fitTitle(benchmark::State& state, const std::string& title) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const TextFont font{.pointSize = 17, .weight = FontWeight::semibold};
  bench::AllocationCounter counter(state);
  // The title stays the same on every pass, unlike in shapeNewTitle, so this does not force new
  // text on the measurer.
  for (auto _ : state) benchmark::DoNotOptimize(measurer->fit(title, font, 200));
}

void fitLongTitle(benchmark::State& state) {
  fitTitle(state, "Interview with the mayor about the harbour, the ferry timetable and the new bridge");
}
BENCHMARK(fitLongTitle);

// Text beyond ASCII is cut at character boundaries found by ICU.
void fitLongNonAsciiTitle(benchmark::State& state) {
  // The accented letters take two bytes each in UTF-8 and the ideographs three, so a cut at an
  // arbitrary byte could split a character.
  fitTitle(state, "Entretien avec la maire \u00e0 propos du port, du ferry et du nouveau pont \u00e9troit 録音");
}
BENCHMARK(fitLongNonAsciiTitle);

// A right-to-left title cut at its logical end.
void fitLongArabicTitle(benchmark::State& state) {
  fitTitle(
      state,
      "\u0645\u0642\u0627\u0628\u0644\u0629 \u0645\u0639 \u0627\u0644\u0639\u0645\u062F\u0629 "
      "\u062D\u0648\u0644 \u0627\u0644\u0645\u064A\u0646\u0627\u0621 \u0648\u0627\u0644\u0639\u0628\u0627\u0631\u0629");
}
BENCHMARK(fitLongArabicTitle);

// Japanese wrapped over lines 120 points wide, breaking between ideographs.
void breakJapaneseLines(benchmark::State& state) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) {
    state.SkipWithError(measurer.error().message().c_str());
    return;
  }
  const TextFont font{.pointSize = 15};
  // The 23 characters contain no space, so lines can only break between characters. If each is one
  // em wide, 15 points, eight fit in 120 points and the text needs at least three lines.
  const std::string text =
      "\u5E02\u9577\u3078\u306E\u30A4\u30F3\u30BF\u30D3\u30E5\u30FC\u9332\u97F3\u3001\u6E2F\u3068\u30D5\u30A7\u30EA"
      "\u30FC\u306B\u3064\u3044\u3066";
  bench::AllocationCounter counter(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(brindlex::host::breakLines(
        text, font, *measurer, brindlex::host::ProposedLength::finite(120), brindlex::host::LineLimit::none()));
}
BENCHMARK(breakJapaneseLines);

void openMeasurer(benchmark::State& state) {
  // The opened measurer is a temporary, so destroying it is timed along with opening it.
  for (auto _ : state) benchmark::DoNotOptimize(FreeTypeMeasurer::open());
}
BENCHMARK(openMeasurer);

}  // namespace
