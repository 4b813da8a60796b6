#include "platform/view/view_builders.hpp"

namespace platform {

View Spacer(std::optional<double> minLength) { return View(ViewContent{SpacerContent{minLength}}); }

View Group(std::initializer_list<View> children) { return View(ViewContent{GroupContent{ViewList(children)}}); }

View Group(View content) {
  ViewList children;
  children.push_back(std::move(content));
  return View(ViewContent{GroupContent{std::move(children)}});
}

View AnyView(View content) { return View(ViewContent{AnyViewContent{std::move(content)}}); }

View Button(IntentReference intent, View label) { return View(ViewContent{ButtonContent{intent, std::move(label)}}); }

View Conditional(ConditionalBranch branch, View content) {
  return View(ViewContent{ConditionalContent{branch, std::move(content)}});
}

View Circle::fill(ShapeStyle style, FillStyle fillStyle) const {
  return View(ViewContent{CircleContent{style, fillStyle}});
}

}  // namespace platform
