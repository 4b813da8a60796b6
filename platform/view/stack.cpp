#include "platform/view/stack.hpp"

#include "platform/view/view_node.hpp"

namespace platform {

using detail::listOf;
using detail::NodeAccess;

View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children) {
  return NodeAccess::make(StackContent{alignment, spacing, std::move(children)});
}
View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::initializer_list<ListedView> children) {
  return HStack(alignment, spacing, listOf(children));
}
View HStack(VerticalAlignment alignment, std::initializer_list<ListedView> children) {
  return HStack(alignment, std::nullopt, listOf(children));
}
View HStack(std::initializer_list<ListedView> children) {
  return HStack(VerticalAlignment::center, std::nullopt, listOf(children));
}

View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children) {
  return NodeAccess::make(StackContent{alignment, spacing, std::move(children)});
}
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::initializer_list<ListedView> children) {
  return VStack(alignment, spacing, listOf(children));
}
View VStack(HorizontalAlignment alignment, std::initializer_list<ListedView> children) {
  return VStack(alignment, std::nullopt, listOf(children));
}
View VStack(std::initializer_list<ListedView> children) {
  return VStack(HorizontalAlignment::center, std::nullopt, listOf(children));
}

}  // namespace platform
