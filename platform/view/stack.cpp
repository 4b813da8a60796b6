/*
 * Makes the nodes of horizontal and vertical stacks. Both put a StackContent in the node and
 * differ in the type of alignment they give it. A ViewList is moved into the content before the
 * node is made, while a braced list goes through the local stack helper, which makes a childless
 * node and then fills it.
 */
#include "platform/view/stack.hpp"

#include "platform/view/view_node.hpp"

namespace platform {

using detail::NodeAccess;

namespace {

// The children go straight from the braced list into the new node.
View stack(StackContent&& empty, std::initializer_list<ListedView> children) {
  View view = NodeAccess::make(std::move(empty));
  // The view has not left this function yet, so no other holder can see its node change.
  detail::fill(NodeAccess::fresh<StackContent>(view).children, children);
  return view;
}

}  // namespace

View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children) {
  return NodeAccess::make(StackContent{alignment, spacing, std::move(children)});
}
View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::initializer_list<ListedView> children) {
  return stack(StackContent{alignment, spacing, {}}, children);
}
View HStack(VerticalAlignment alignment, std::initializer_list<ListedView> children) {
  return stack(StackContent{alignment, std::nullopt, {}}, children);
}
View HStack(std::initializer_list<ListedView> children) {
  return stack(StackContent{VerticalAlignment::center, std::nullopt, {}}, children);
}

View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children) {
  return NodeAccess::make(StackContent{alignment, spacing, std::move(children)});
}
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::initializer_list<ListedView> children) {
  return stack(StackContent{alignment, spacing, {}}, children);
}
View VStack(HorizontalAlignment alignment, std::initializer_list<ListedView> children) {
  return stack(StackContent{alignment, std::nullopt, {}}, children);
}
View VStack(std::initializer_list<ListedView> children) {
  // This center is a HorizontalAlignment, which sets the content apart from that of a default
  // HStack.
  return stack(StackContent{HorizontalAlignment::center, std::nullopt, {}}, children);
}

}  // namespace platform
