/*
 * Measures with Google Benchmark what it costs to build a view tree, write it as JSON, dump it as
 * text and add a modifier to it. lockScreen makes the tree for each benchmark but the last, from
 * the same title and since, so their results can be compared. Where building is part of the
 * measurement it is called inside the timed loop, otherwise once before it. Each benchmark makes
 * its AllocationCounter after the set-up and just before the loop. countNodes runs outside the
 * loop and only supplies the sizes reported beside the timings.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.hpp"
#include "platform/view/views.hpp"

// A tree the size and shape of a Live Activity's Lock Screen presentation while recording,
// with its buttons: 30 nodes and 36 modifiers.
namespace {

using namespace platform;

// Carries nothing but a typeName, the same text as the extension's own pause intent, so a Button
// can be built here without including the extension's commands.
struct PauseIntent {
  static constexpr std::string_view typeName = "PauseRecordingIntent";
};
struct StopIntent {
  static constexpr std::string_view typeName = "StopRecordingIntent";
};

// The divisor has to be a floating-point 255.0: 38 / 255.0 gives about 0.149, while the integer
// division 38 / 255 would give 0.
constexpr Color purple = Color::sRGB(38 / 255.0, 0, 62 / 255.0).named("backgroundPurple");
constexpr Color cream = Color::sRGB(1, 236 / 255.0, 176 / 255.0).named("accentCream");
constexpr Color yellow = Color::sRGB(1, 232 / 255.0, 128 / 255.0).named("accentYellow");
constexpr Color red = Color::sRGB(245 / 255.0, 63 / 255.0, 54 / 255.0).named("recordingRed");

// Takes the button by value and moves it into the modifier chain. The circle and the label are
// views held by modifiers, not children, which is why countNodes looks inside modifiers too.
View controlButton(View button, const char* symbol, Color glyph, Color circle, const char* label) {
  (void)symbol;
  return std::move(button)
      .buttonStyle(ButtonStyle::plain)
      .foregroundStyle(glyph)
      .background(Circle().fill(circle))
      .accessibilityLabel(Text::localized(label));
}

// The conditions written as a literal true fix the recording state, so the tree's shape varies
// only with environment.isIOS17OrLater(), which decides whether the waveform carries a symbol
// effect.
View lockScreen(const std::string& title, Date runningSince, const Environment& environment) {
  View icon = IfElse(
      true,
      [&] {
        return IfElse(
            true,
            [&] {
              return IfElse(
                  environment.isIOS17OrLater(),
                  [] {
                    return AnyView(
                        Image::systemName("waveform")
                            .foregroundStyle(red)
                            .symbolEffect(VariableColorSymbolEffect::iterative, SymbolEffectOptions::repeating, true));
                  },
                  [] { return Image::systemName("waveform").foregroundStyle(red); });
            },
            [] { return Image::systemName("pause.circle.fill").foregroundStyle(yellow); });
      },
      [] { return EmptyView(); });

  View timer = IfElse(
      true,
      [&] {
        // The dereference needs between to yield a range, so runningSince must not lie after
        // Date::distantFuture.
        return Text::timer(*ClosedDateRange::between(runningSince, Date::distantFuture), std::nullopt, false, true);
      },
      [] { return Text::verbatim("00:00"); });

  View controls =
      AnyView(HStack(VerticalAlignment::center, 10,
                     {IfElse(
                          true,
                          [] {
                            return controlButton(Button(PauseIntent{}, Image::systemName("pause.fill").frame(36, 36)),
                                                 "pause.fill", purple, cream, "Pause");
                          },
                          [] { return EmptyView(); }),
                      controlButton(Button(StopIntent{}, Image::systemName("stop.fill").frame(36, 36)), "stop.fill",
                                    purple, yellow, "Stop and save")}));

  // icon, timer and controls are each moved into the row once and must not be used after this
  // statement. The modifiers at the end of the chain apply to the whole row, not to its last
  // child.
  return HStack(VerticalAlignment::center, 12,
                {std::move(icon).font(Font::title2),
                 VStack(HorizontalAlignment::leading, 2,
                        {Text::verbatim(title).font(Font::headline).foregroundStyle(Color::white).lineLimit(1),
                         HStack(VerticalAlignment::center, 6,
                                {Text::verbatim("Recording").foregroundStyle(cream),
                                 Text::localized("\u00B7").foregroundStyle(cream),
                                 std::move(timer).foregroundStyle(Color::white).monospacedDigit()})
                             .font(Font::subheadline)
                             .lineLimit(1)}),
                 Spacer(8), std::move(controls)})
      .padding(Edge::all, 16)
      .widgetURL("brindlex://home")
      .activityBackgroundTint(purple)
      .activitySystemActionForegroundColor(Color::white);
}

// Counts the view itself, its children and the views held by background and accessibility label
// modifiers, recursively. modifiers is added to and never reset, so the caller must start it at 0.
// A childless view whose one modifier is a background holding a bare view gives 2 nodes and 1
// modifier.
int countNodes(const View& view, int& modifiers) {
  int nodes = 1;
  for (const View& child : view.children()) nodes += countNodes(child, modifiers);
  for (const Modifier& modifier : view.modifiers()) {
    ++modifiers;
    // Views held by any other kind of modifier are not counted; a new kind that holds a view needs
    // its own line here.
    if (const auto* background = modifier.as<BackgroundModifier>()) nodes += countNodes(background->content, modifiers);
    if (const auto* label = modifier.as<AccessibilityLabelModifier>()) nodes += countNodes(label->label, modifiers);
  }
  return nodes;
}

// At 33 characters this is longer than the 15 that libstdc++ keeps inside a std::string, so a
// std::string copy of it allocates.
const std::string title = "Interview with the harbour master";
const Date since{757000000};

void BM_BuildLockScreenTree(benchmark::State& state) {
  const Environment environment;
  int modifiers = 0;
  // Counted on a separate tree before the AllocationCounter exists, so neither this build nor the
  // walk falls within the measurement.
  const int nodes = countNodes(lockScreen(title, since, environment), modifiers);
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    View view = lockScreen(title, since, environment);
    // Keeps the compiler from dropping a tree that nothing else reads.
    benchmark::DoNotOptimize(view);
  }
  state.counters["nodes"] = nodes;
  state.counters["modifiers"] = modifiers;
}
BENCHMARK(BM_BuildLockScreenTree);

void BM_LockScreenTreeToJson(benchmark::State& state) {
  const View view = lockScreen(title, since, Environment{});
  std::string out;
  // Reserved before the counter is made, and clear() keeps the capacity, so out itself doesn't
  // grow in the loop while the JSON fits in 8192 bytes.
  out.reserve(8192);
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    out.clear();
    JsonWriter json(out);
    writeJson(json, view);
    benchmark::DoNotOptimize(out.data());
  }
  // out is cleared at the start of a pass, not at its end, so it still holds the last pass's JSON
  // here.
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_LockScreenTreeToJson);

void BM_BuildLockScreenTreeAndJson(benchmark::State& state) {
  const Environment environment;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    // Unlike the benchmark above, each pass makes a new tree and a new string, so the string's
    // growth is measured as well.
    std::string json = toJson(lockScreen(title, since, environment));
    benchmark::DoNotOptimize(json.data());
  }
}
BENCHMARK(BM_BuildLockScreenTreeAndJson);

void BM_LockScreenTreeDump(benchmark::State& state) {
  const View view = lockScreen(title, since, Environment{});
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    std::string text = dump(view);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_LockScreenTreeDump);

void BM_ModifyASharedTree(benchmark::State& state) {
  const View view = lockScreen(title, since, Environment{});
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    // view is const and outlives the loop, so padding can't consume it: each pass has to leave it
    // as it was and give a separate result.
    View padded = view.padding(Edge::all, 4);
    benchmark::DoNotOptimize(padded);
  }
}
BENCHMARK(BM_ModifyASharedTree);

// Past what a node holds inline: nine children, texts longer than the short-string room and a
// node with twelve modifiers. In steady state all of it comes from the node blocks.
void BM_BuildAWideTreeOfLongTexts(benchmark::State& state) {
  const std::string longText = "A text far longer than any short-string room would hold";
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    View wide = VStack(HorizontalAlignment::leading, 2,
                       {Text::verbatim(longText), Text::localized(longText), Image::systemName(longText),
                        Text::verbatim(longText).font(Font::body), Spacer(), Spacer(1), Spacer(2),
                        Text::verbatim(title), Text::verbatim("short")});
    // Each round passes the tree on as an rvalue and takes the result back, so the paddings, 0 to
    // 11, pile up on one view.
    for (int i = 0; i < 12; ++i) wide = std::move(wide).padding(Edge::all, i);
    benchmark::DoNotOptimize(wide);
  }
}
BENCHMARK(BM_BuildAWideTreeOfLongTexts);

}  // namespace
