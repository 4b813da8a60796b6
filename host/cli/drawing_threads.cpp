#include "host/cli/drawing_threads.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>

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

}  // namespace brindlex::host
