#include "host/cli/drawing_threads.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {

namespace {

std::size_t usableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0) return static_cast<std::size_t>(CPU_COUNT(&cores));
  return std::thread::hardware_concurrency();
}

}  // namespace

std::size_t drawingThreads(std::size_t pages) {
  constexpr std::size_t mostThreads = 16;
  // More threads than cores only share them, each with fonts and a text cache of its own to
  // fill: on one core, 15 threads took 0.59 s of processor time for every page, one 0.41 s.
  return std::clamp<std::size_t>(std::min(usableCores(), mostThreads), 1, std::max<std::size_t>(pages, 1));
}

std::expected<void, HostError> drawEachPage(std::size_t pages, std::size_t threads,
                                            const std::function<bool(std::size_t, const FreeTypeMeasurer&)>& draw) {
  std::optional<HostError> opening;
  std::mutex openingGuard;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stopped{false};
  const auto work = [&] {
    auto measurer = FreeTypeMeasurer::open();
    if (!measurer) {
      const std::scoped_lock lock(openingGuard);
      opening = HostError::data("", measurer.error().message());
      return;
    }
    for (std::size_t i = next++; i < pages && !stopped; i = next++) {
      if (!draw(i, *measurer)) stopped = true;
    }
  };
  {
    std::vector<std::jthread> workers;
    const std::size_t count = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(pages, 1));
    for (std::size_t i = 1; i < count; ++i) workers.emplace_back(work);
    work();
  }
  if (!stopped && next.load() < pages && opening) return std::unexpected(std::move(*opening));
  return {};
}

}  // namespace brindlex::host
