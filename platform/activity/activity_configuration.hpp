#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/activity/activity_view_context.hpp"
#include "platform/activity/dynamic_island.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"

namespace platform {

/// A Live Activity's configuration for the attributes type `Attributes`: the builder of its
/// Lock Screen presentation and the builder of its Dynamic Island. The host calls both with the
/// activity's context and the environment it draws in, at every change.
template <class Attributes>
class ActivityConfiguration {
 public:
  using Context = ActivityViewContext<Attributes>;
  using LockScreenBuilder = std::function<View(const Context&, const Environment&)>;
  using DynamicIslandBuilder = std::function<DynamicIsland(const Context&, const Environment&)>;

  template <class LockScreen, class Island>
  requires std::invocable<const LockScreen&, const Context&, const Environment&> &&
      std::invocable<const Island&, const Context&, const Environment&>
      ActivityConfiguration(LockScreen lockScreen, Island island)
      : lockScreen_(std::move(lockScreen)), dynamicIsland_(std::move(island)) {}

  /// The Lock Screen presentation of `context`.
  [[nodiscard]] View lockScreen(const Context& context, const Environment& environment) const {
    return View(lockScreen_(context, environment));
  }
  /// The Dynamic Island of `context`.
  [[nodiscard]] DynamicIsland dynamicIsland(const Context& context, const Environment& environment) const {
    return dynamicIsland_(context, environment);
  }

 private:
  LockScreenBuilder lockScreen_;
  DynamicIslandBuilder dynamicIsland_;
};

}  // namespace platform
