#pragma once

#include <initializer_list>
#include <optional>

#include "platform/view/view.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_node.hpp"

// Inline, so that a stack's node is made where the stack is written; the children go straight
// from the braced list into the new node.
namespace platform {

namespace detail {

// A stack's node: its children moved in from a braced list, or handed over as a list. The
// spacing by reference: an optional passed by value is read back as one word, of which its
// caller has only just written a byte.
template <class Alignment>
[[nodiscard]] View stack(Alignment alignment, const std::optional<double>& spacing,
                         std::initializer_list<ListedView> children) {
  View view = NodeAccess::make(built([&] { return StackContent{alignment, spacing, {}}; }));
  fill(NodeAccess::fresh<StackContent>(view).children, children);
  return view;
}
template <class Alignment>
[[nodiscard]] View stack(Alignment alignment, const std::optional<double>& spacing, ViewList&& children) {
  return NodeAccess::make(built([&] { return StackContent{alignment, spacing, std::move(children)}; }));
}

}  // namespace detail

/// Children from leading to trailing, aligned on `alignment`, `spacing` points apart (absent:
/// the platform's default spacing).
[[nodiscard]] inline View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children) {
  return detail::stack(alignment, spacing, std::move(children));
}
[[nodiscard]] inline View HStack(VerticalAlignment alignment, std::optional<double> spacing,
                                 std::initializer_list<ListedView> children) {
  return detail::stack(alignment, spacing, children);
}
[[nodiscard]] inline View HStack(VerticalAlignment alignment, std::initializer_list<ListedView> children) {
  return detail::stack(alignment, std::nullopt, children);
}
[[nodiscard]] inline View HStack(std::initializer_list<ListedView> children) {
  return detail::stack(VerticalAlignment::center, std::nullopt, children);
}

/// Children from top to bottom, aligned on `alignment`, `spacing` points apart (absent: the
/// platform's default spacing).
[[nodiscard]] inline View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children) {
  return detail::stack(alignment, spacing, std::move(children));
}
[[nodiscard]] inline View VStack(HorizontalAlignment alignment, std::optional<double> spacing,
                                 std::initializer_list<ListedView> children) {
  return detail::stack(alignment, spacing, children);
}
[[nodiscard]] inline View VStack(HorizontalAlignment alignment, std::initializer_list<ListedView> children) {
  return detail::stack(alignment, std::nullopt, children);
}
[[nodiscard]] inline View VStack(std::initializer_list<ListedView> children) {
  return detail::stack(HorizontalAlignment::center, std::nullopt, children);
}

}  // namespace platform
