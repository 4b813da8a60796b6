// Runs alone in its own process, so the reads below are the palette's first.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "extension/live_activity/palette.hpp"

namespace brindlex {
namespace {

TEST(PaletteFirstUse, ConcurrentFirstReadsSeeOneFinishedValue) {
  constexpr int threadCount = 16;
  using Reader = const platform::Color& (*)() noexcept;
  const std::array<Reader, 4> readers{backgroundPurple, accentCream, accentYellow, recordingRed};
  std::array<std::array<const platform::Color*, 4>, threadCount> seen{};
  std::array<std::array<platform::Color, 4>, threadCount> values{};
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < threadCount) {
      }
      // Each thread starts with a different colour, so every colour meets racing first reads.
      for (std::size_t i = 0; i < readers.size(); ++i) {
        const std::size_t which = (i + static_cast<std::size_t>(t)) % readers.size();
        const platform::Color& color = readers[which]();
        seen[t][which] = &color;
        values[t][which] = color;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (std::size_t which = 0; which < readers.size(); ++which) {
    for (int t = 0; t < threadCount; ++t) {
      EXPECT_EQ(seen[t][which], &readers[which]());
      EXPECT_EQ(values[t][which], readers[which]());
    }
  }
  EXPECT_EQ(values[3][0].red, 38.0 / 255.0);
  EXPECT_EQ(values[5][3].name, "recordingRed");
}

}  // namespace
}  // namespace brindlex
