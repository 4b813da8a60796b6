#include "platform/view/stack.hpp"

namespace platform {

View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children) {
  return View(ViewContent{StackContent{alignment, spacing, std::move(children)}});
}
View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::initializer_list<View> children) {
  return HStack(alignment, spacing, ViewList(children));
}
View HStack(VerticalAlignment alignment, std::initializer_list<View> children) {
  return HStack(alignment, std::nullopt, ViewList(children));
}
View HStack(std::initializer_list<View> children) {
  return HStack(VerticalAlignment::center, std::nullopt, ViewList(children));
}

View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children) {
  return View(ViewContent{StackContent{alignment, spacing, std::move(children)}});
}
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::initializer_list<View> children) {
  return VStack(alignment, spacing, ViewList(children));
}
View VStack(HorizontalAlignment alignment, std::initializer_list<View> children) {
  return VStack(alignment, std::nullopt, ViewList(children));
}
View VStack(std::initializer_list<View> children) {
  return VStack(HorizontalAlignment::center, std::nullopt, ViewList(children));
}

}  // namespace platform
