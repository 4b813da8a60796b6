#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/view/intent_reference.hpp"
#include "platform/view/view.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_node.hpp"

// The builders are inline, so that each node is made where the view is written.
namespace platform {

/// The view that shows nothing and takes no space.
[[nodiscard]] inline View EmptyView() noexcept { return View(); }

/// Flexible space along the enclosing stack's axis, at least `minLength` points (absent: the
/// platform's default minimum).
[[nodiscard]] inline View Spacer(std::optional<double> minLength = std::nullopt) {
  return detail::NodeAccess::make(detail::built([&] { return SpacerContent{minLength}; }));
}

/// The children as they are; the group's modifiers apply to each of them.
[[nodiscard]] inline View Group(std::initializer_list<ListedView> children) {
  View view = detail::NodeAccess::make(detail::built([] { return GroupContent{}; }));
  detail::fill(detail::NodeAccess::fresh<GroupContent>(view).children, children);
  return view;
}
[[nodiscard]] inline View Group(View content) {
  ViewList children;
  children.push_back(std::move(content));
  return detail::NodeAccess::make(detail::built([&] { return GroupContent{std::move(children)}; }));
}

/// A type-erased wrapper around `content`.
[[nodiscard]] inline View AnyView(View content) {
  return detail::NodeAccess::make(detail::built([&] { return AnyViewContent{std::move(content)}; }));
}

/// A button that runs `intent` when tapped and is drawn as `label`.
[[nodiscard]] inline View Button(IntentReference intent, View label) {
  return detail::NodeAccess::make(detail::built([&] { return ButtonContent{intent, std::move(label)}; }));
}

/// A button that runs an intent of type `I` (which names itself in `I::typeName`).
template <class I>
requires requires { std::string_view{I::typeName}; }
[[nodiscard]] View Button(const I&, View label) { return Button(IntentReference::of<I>(), std::move(label)); }

/// One branch of a two-way choice, holding that branch's view.
[[nodiscard]] inline View Conditional(ConditionalBranch branch, View content) {
  return detail::NodeAccess::make(detail::built([&] { return ConditionalContent{branch, std::move(content)}; }));
}

/// The two-way choice on `condition`: the view `first()` builds when it holds (first branch),
/// otherwise the one `second()` builds (second branch). Only the branch taken is built.
template <std::invocable First, std::invocable Second>
[[nodiscard]] View IfElse(bool condition, First&& first, Second&& second) {
  if (condition) return Conditional(ConditionalBranch::first, View(std::forward<First>(first)()));
  return Conditional(ConditionalBranch::second, View(std::forward<Second>(second)()));
}

/// A circle; `fill` makes it a view.
struct Circle {
  /// The circle filled with `style`; by default with the non-zero winding rule, antialiased.
  template <ShapeStyleSource S>
  [[nodiscard]] View fill(const S& style, FillStyle fillStyle = {}) const {
    return detail::NodeAccess::make(detail::built([&] { return CircleContent{style, fillStyle}; }));
  }
};

}  // namespace platform
