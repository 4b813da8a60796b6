/*
 * Times decoding and encoding the two JSON payloads of a Live Activity, its changing content state
 * and its fixed attributes. Decoding is measured both with a decoder kept across passes and
 * through the convenience functions, so the gap between the two shows what keeping one saves.
 * Encoding returns a new string each time, except in the variant that writes into a kept buffer.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/allocation_counter.hpp"
#include "extension/model/activity_json.hpp"
#include "extension/model/recording_activity_attributes.hpp"
#include "platform/coder/json_decoder.hpp"
#include "platform/coder/json_encoder.hpp"

namespace {

using brindlex::ContentState;
using brindlex::Phase;
using brindlex::RecordingActivityAttributes;

// A typical update: all four keys, a detail longer than the small-string buffer.
constexpr std::string_view typicalState =
    R"({"phase":"interrupted","elapsed":754.25,"runningSince":726434512.5,"detail":"Paused for a phone call"})";
// The title has 33 characters, so like the detail above it does not fit a small-string buffer.
constexpr std::string_view typicalAttributes = R"({"title":"Interview with the harbour master"})";

// Holds the same values as typicalState, so the decoding and encoding figures describe the same
// update. The object is built on the first call and shared by both state encoders, which must not
// change it.
const ContentState& stateValue() {
  static const ContentState state{Phase::interrupted, 754.25, platform::Date{726434512.5}, "Paused for a phone call"};
  return state;
}

// The host's way: one decoder kept across updates.
void DecodeContentStateReused(benchmark::State& state) {
  platform::JsonDecoder decoder;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    auto decoded = decoder.decode<ContentState>(typicalState);
    // The decoded value lives for one pass, so releasing its detail string is part of the time.
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(DecodeContentStateReused);

// A fresh decoder every time, as the convenience function does.
void DecodeContentStateFresh(benchmark::State& state) {
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    auto decoded = brindlex::decodeContentState(typicalState);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(DecodeContentStateFresh);

void EncodeContentState(benchmark::State& state) {
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    auto json = brindlex::encodeJson(stateValue());
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(EncodeContentState);

// Into a buffer kept across updates.
void EncodeContentStateIntoBuffer(benchmark::State& state) {
  std::string buffer;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    // Emptying the string keeps its capacity, so once the first pass has grown it, the same state
    // fits again without a larger buffer.
    buffer.clear();
    auto written = platform::JsonEncoder::encodeInto(buffer, stateValue());
    benchmark::DoNotOptimize(written);
    // Exposing the pointer as well as the result keeps the compiler from dropping the written
    // bytes as unused.
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(EncodeContentStateIntoBuffer);

void DecodeAttributesReused(benchmark::State& state) {
  platform::JsonDecoder decoder;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    auto decoded = decoder.decode<RecordingActivityAttributes>(typicalAttributes);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(DecodeAttributesReused);

void DecodeAttributesFresh(benchmark::State& state) {
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    auto decoded = brindlex::decodeAttributes(typicalAttributes);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(DecodeAttributesFresh);

void EncodeAttributes(benchmark::State& state) {
  // Built before the counter and the loop, so that copying the title into it is not measured.
  const RecordingActivityAttributes attributes{"Interview with the harbour master"};
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    auto json = brindlex::encodeJson(attributes);
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(EncodeAttributes);

}  // namespace
