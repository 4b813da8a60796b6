#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

#include "extension/model/phase.hpp"
#include "platform/view/view.hpp"
#include "platform/view/view_json.hpp"

namespace brindlex {

/// A view (`platform::View`, or an optional one) for each phase, before iOS 17.0 and from it
/// on, each made by `make(phase, isIOS17OrLater)` the first time it is asked for, with its JSON
/// written once (`platform::encodedOnce`): for a part of the presentations that depends on
/// nothing else, which every tree then shares rather than building and writing it again. Each is
/// made on its own first use, not all at the first, since a process drawing one state once
/// would pay for the other nine.
template <class Made>
class PhaseViews {
 public:
  using Make = Made (*)(Phase phase, bool isIOS17OrLater);

  explicit PhaseViews(Make make) : make_(make) {}

  /// What `make(phase, isIOS17OrLater)` makes.
  [[nodiscard]] Made operator()(Phase phase, bool isIOS17OrLater) const {
    const std::size_t at = index(phase, isIOS17OrLater);
    // A phase byte outside the five cases can only come from memory corruption: made anew.
    if (at >= views_.size()) [[unlikely]]
      return make_(phase, isIOS17OrLater);
    std::call_once(made_[at], [&] { views_[at] = encoded(make_(phase, isIOS17OrLater)); });
    return views_[at];
  }

 private:
  [[nodiscard]] static std::size_t index(Phase phase, bool isIOS17OrLater) noexcept {
    return static_cast<std::size_t>(phase) * 2 + (isIOS17OrLater ? 1 : 0);
  }
  [[nodiscard]] static platform::View encoded(platform::View view) { return platform::encodedOnce(std::move(view)); }
  [[nodiscard]] static std::optional<platform::View> encoded(std::optional<platform::View> view) {
    if (!view) return std::nullopt;
    return platform::encodedOnce(*std::move(view));
  }

  static constexpr std::size_t count = std::size(phaseRawValues) * 2;

  Make make_;
  mutable std::array<std::once_flag, count> made_;
  mutable std::array<Made, count> views_{};
};

}  // namespace brindlex
