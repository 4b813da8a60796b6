#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "host/simulator/simulator_action.hpp"

namespace brindlex::host {

/// The actions the page sent that the main actor hasn't done yet, bounded so that a flood
/// can't grow it: settings changes fold into the one already waiting (only the latest values
/// matter), and past `depth` other actions are refused. Any thread.
class ActionQueue {
 public:
  /// How an action was taken.
  enum class Admission {
    /// Waits its turn; `wake` says whether the caller must start a drain (none is pending).
    queued,
    /// Folded into a settings change already waiting.
    merged,
    /// `depth` actions wait already: refused.
    full,
  };
  struct Pushed {
    Admission admission = Admission::queued;
    bool wake = false;
  };

  /// The depth that holds every burst a person taps, and little more.
  static constexpr std::size_t defaultDepth = 64;

  explicit ActionQueue(std::size_t depth = defaultDepth) : depth_(depth) {}

  Pushed push(SimulatorAction action);
  /// The oldest waiting action; nothing when none waits, and then the next push wakes again.
  [[nodiscard]] std::optional<SimulatorAction> pop();

  [[nodiscard]] std::size_t size() const;
  [[nodiscard]] std::size_t depth() const noexcept { return depth_; }

 private:
  mutable std::mutex mutex_;
  std::size_t depth_;
  std::deque<SimulatorAction> waiting_;
  bool draining_ = false;
};

/// `later`'s fields over `earlier`'s: the change that has the effect of both, one after the other.
[[nodiscard]] ChangeSettings merged(const ChangeSettings& earlier, const ChangeSettings& later);

}  // namespace brindlex::host
