/*
 * Passes actions from the threads that push them to the one draining them, under a single mutex. A
 * push that finds no drain pending returns wake, and its caller must start one. That drain has to
 * pop until it gets nothing, since only the empty pop lets a later push wake again.
 */
#include "host/simulator/action_queue.hpp"

#include <utility>
#include <variant>

namespace brindlex::host {

ChangeSettings merged(const ChangeSettings& earlier, const ChangeSettings& later) {
  ChangeSettings out = earlier;
  // A field that the later change leaves unset keeps its earlier value.
  if (later.textSize) out.textSize = later.textSize;
  if (later.locale) out.locale = later.locale;
  if (later.family) out.family = later.family;
  if (later.system) out.system = later.system;
  return out;
}

ActionQueue::Pushed ActionQueue::push(SimulatorAction action) {
  const std::lock_guard lock(mutex_);
  if (const auto* change = std::get_if<ChangeSettings>(&action)) {
    for (SimulatorAction& waiting : waiting_) {
      if (auto* pending = std::get_if<ChangeSettings>(&waiting)) {
        *pending = merged(*pending, *change);
        return Pushed{Admission::merged, false};
      }
    }
  }
  // Checked after merging, so a full queue still takes a settings change if one is already
  // waiting.
  if (waiting_.size() >= depth_) return Pushed{Admission::full, false};
  waiting_.push_back(std::move(action));
  const bool wake = !draining_;
  draining_ = true;
  return Pushed{Admission::queued, wake};
}

std::optional<SimulatorAction> ActionQueue::pop() {
  const std::lock_guard lock(mutex_);
  if (waiting_.empty()) {
    draining_ = false;
    return std::nullopt;
  }
  SimulatorAction action = std::move(waiting_.front());
  waiting_.pop_front();
  return action;
}

std::size_t ActionQueue::size() const {
  const std::lock_guard lock(mutex_);
  return waiting_.size();
}

}  // namespace brindlex::host
