#include "platform/view/view_builders.hpp"

namespace platform {

View Spacer(std::optional<double> minLength) { return View(ViewContent{SpacerContent{minLength}, ViewKind::spacer}); }

View Group(std::initializer_list<View> children) {
  return View(ViewContent{GroupContent{ViewList(children)}, ViewKind::group});
}

View Group(View content) {
  ViewList children;
  children.push_back(std::move(content));
  return View(ViewContent{GroupContent{std::move(children)}, ViewKind::group});
}

View AnyView(View content) { return View(ViewContent{AnyViewContent{std::move(content)}, ViewKind::anyView}); }

View Button(IntentReference intent, View label) {
  return View(ViewContent{ButtonContent{intent, std::move(label)}, ViewKind::button});
}

View Conditional(ConditionalBranch branch, View content) {
  return View(ViewContent{ConditionalContent{branch, std::move(content)}, ViewKind::conditional});
}

View Circle::fill(ShapeStyle style, FillStyle fillStyle) const {
  return View(ViewContent{CircleContent{style, fillStyle}, ViewKind::circle});
}

}  // namespace platform
