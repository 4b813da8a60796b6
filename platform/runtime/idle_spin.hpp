#pragma once

#include <chrono>
#include <thread>

namespace platform {

/// How long a thread of the runtime stays awake after running out of work, watching for more,
/// before it sleeps. A hop between the general-purpose executor and the main actor mostly comes
/// straight back within microseconds; waking a sleeping thread costs about ten, so a thread that
/// stays awake for a moment turns each hop into a wake-up it is already watching for.
inline constexpr std::chrono::microseconds idleSpinWindow{50};

/// Calls `ready` until it holds or `idleSpinWindow` has passed (or `deadline`, if sooner);
/// whether it held. Lets other threads run meanwhile, so a busy machine loses little to it.
template <class Ready>
bool spinWhileIdle(Ready ready,
                   std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max()) {
  const auto now = std::chrono::steady_clock::now();
  const auto until = deadline - now < idleSpinWindow ? deadline : now + idleSpinWindow;
  for (unsigned round = 0;; ++round) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    // Every few rounds give way to other threads: on two busy cores the work we wait for may
    // need this one.
    if (round % 16 == 15) std::this_thread::yield();
  }
}

}  // namespace platform
