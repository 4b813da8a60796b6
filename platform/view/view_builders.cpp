/*
 * Builders pack their arguments into a content struct that `NodeAccess::make` turns into a node;
 * views taken by value are moved, leaving their reference counts alone.
 */
#include "platform/view/view_builders.hpp"

#include "platform/view/view_node.hpp"

namespace platform {

using detail::NodeAccess;

View Spacer(std::optional<double> minLength) { return NodeAccess::make(SpacerContent{minLength}); }

View Group(std::initializer_list<ListedView> children) {
  View view = NodeAccess::make(GroupContent{});
  // The node may still be changed here because `view` is its only holder.
  detail::fill(NodeAccess::fresh<GroupContent>(view).children, children);
  return view;
}

View Group(View content) {
  ViewList children;
  // An empty view counts too: `Group(EmptyView())` has one child, not none.
  children.push_back(std::move(content));
  return NodeAccess::make(GroupContent{std::move(children)});
}

View AnyView(View content) { return NodeAccess::make(AnyViewContent{std::move(content)}); }

View Button(IntentReference intent, View label) { return NodeAccess::make(ButtonContent{intent, std::move(label)}); }

View Conditional(ConditionalBranch branch, View content) {
  // `branch` takes part in equality, so the same content under `first` and `second` compares
  // unequal.
  return NodeAccess::make(ConditionalContent{branch, std::move(content)});
}

View Circle::fill(ShapeStyle style, FillStyle fillStyle) const {
  return NodeAccess::make(CircleContent{style, fillStyle});
}

}  // namespace platform
