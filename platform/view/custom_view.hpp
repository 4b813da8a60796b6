#pragma once

#include <concepts>

#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"

namespace platform {

/// A view of this program's own: a value with a body that describes it, given the
/// environment it is drawn in (`View body(const Environment&) const`). The body may also be
/// an optional view, absent when the view shows nothing.
template <class T>
concept CustomView = requires(const T& view, const Environment& environment) {
  { view.body(environment) } -> std::convertible_to<View>;
};

/// The body of `view` in `environment`, as a view.
template <CustomView T>
[[nodiscard]] View body(const T& view, const Environment& environment) {
  return View(view.body(environment));
}

}  // namespace platform
